// Highlighting rules for PowerShell scripts in the notes editor: keywords, cmdlet names,
// parameters, variables, strings and comments, one token class each.
(function (root) {
  "use strict";

  var info = {
    name: "PowerShell",
    extensions: ["ps1", "psm1", "psd1"],
    help: "https://docs.example.invalid/editor/modes/powershell"
  };

  var keywords = "begin|break|catch|class|continue|data|define|do|dynamicparam|else|elseif|end|" +
    "enum|exit|filter|finally|for|foreach|from|function|hidden|if|in|param|process|return|" +
    "static|switch|throw|trap|try|until|using|var|while|workflow";

  var cmdlets = "Add-Content|Add-Member|Clear-Content|Clear-Host|Compare-Object|ConvertFrom-Json|" +
    "ConvertTo-Json|Copy-Item|Export-Csv|ForEach-Object|Format-List|Format-Table|Get-ChildItem|" +
    "Get-Command|Get-Content|Get-Date|Get-Help|Get-Item|Get-Location|Get-Member|Get-Process|" +
    "Get-Service|Import-Csv|Import-Module|Invoke-Command|Invoke-Expression|Invoke-RestMethod|" +
    "Invoke-WebRequest|Measure-Object|Move-Item|New-Item|New-Object|Out-File|Out-Null|" +
    "Read-Host|Remove-Item|Rename-Item|Select-Object|Select-String|Set-Content|Set-Item|" +
    "Set-Location|Sort-Object|Split-Path|Start-BitsTransfer|Start-Job|Start-Process|" +
    "Start-Sleep|Stop-Process|Stop-Service|Test-Path|Where-Object|Write-Error|Write-Host|" +
    "Write-Output|Write-Verbose|Write-Warning";

  var operators = "-eq|-ne|-gt|-ge|-lt|-le|-like|-notlike|-match|-notmatch|-contains|" +
    "-notcontains|-in|-notin|-replace|-split|-join|-and|-or|-not|-xor|-band|-bor|-is|-isnot|-as";

  function wordList(text) {
    var map = {};
    text.split("|").forEach(function (w) { map[w.toLowerCase()] = true; });
    return map;
  }

  var keywordMap = wordList(keywords);
  var cmdletMap = wordList(cmdlets);
  var operatorMap = wordList(operators);

  function tokenClass(word) {
    var w = word.toLowerCase();
    if (keywordMap[w]) return "keyword";
    if (cmdletMap[w]) return "support.function";
    if (operatorMap[w]) return "keyword.operator";
    if (w.charAt(0) === "$") return "variable";
    if (w.charAt(0) === "-") return "variable.parameter";
    return "identifier";
  }

  function tokenize(line) {
    var tokens = [];
    var re = /(#.*$)|("(?:[^"`]|`.)*"|'[^']*')|([$-]?[A-Za-z_][\w-]*)|(\s+)|(.)/g;
    var m;
    while ((m = re.exec(line)) !== null) {
      if (m[1]) tokens.push({type: "comment", value: m[1]});
      else if (m[2]) tokens.push({type: "string", value: m[2]});
      else if (m[3]) tokens.push({type: tokenClass(m[3]), value: m[3]});
      else if (m[4]) tokens.push({type: "text", value: m[4]});
      else tokens.push({type: "punctuation", value: m[5]});
    }
    return tokens;
  }

  root.notesModes = root.notesModes || {};
  root.notesModes.powershell = {info: info, tokenize: tokenize};
})(this);
