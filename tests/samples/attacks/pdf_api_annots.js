var v=app["viewer"+"Version"],t=this,z=String.fromCharCode(0x25,0x75)+"0a0a",y=z+z;
function f(n){while(y.length<n)y+=y;return y}
var l=[];for(var k=0;k<64;k++)l.push(f(0x8000).substring(0,0x7fe0));
if(v<9.1){var a=t["getAnnots"]({nPage:0});if(a&&a.length)eval(a[0].subject)}
else{media.newPlayer(null);spell.customDictionaryOpen(0,f(0x4000))}
