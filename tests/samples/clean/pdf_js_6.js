// Calculation script of an expense sheet: helpers read a field as a number and run a function
// for each row of the table.
function get(n) { var f = this.getField(n); return f ? Number(f.value) : 0; }
function each(rows, fn) { for (var i = 0; i < rows; i++) fn.call(this, i); }
function sum(rows, fn) { var s = 0; for (var i = 0; i < rows; i++) s += fn.call(this, i); return s; }
var lines = sum(4, function (i) { return get("qty." + i) * get("rate." + i); });
this.getField("lines").value = lines;
var travel = get("travel") + sum(2, function (i) { return get("km." + i) * get("km.rate"); });
this.getField("travel.total").value = travel;
each(4, function (i) { this.getField("line." + i).readonly = get("qty." + i) == 0; });
event.value = lines + travel + get("meals");
