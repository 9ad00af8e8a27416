// A script that builds a string piece by piece and runs it.
var a = "ev" + "al";
var payload = "\x64\x6f\x63\x75\x6d\x65\x6e\x74\x2e\x77\x72\x69\x74\x65";
var s = String.fromCharCode(60, 105, 102, 114, 97, 109, 101, 62);
window[a](payload + "('" + s + "')");
