// Document-level script of an order form: number formats and totals of its fields.
function formatFields() {
    var money = ["price.0", "price.1", "price.2", "subtotal", "tax", "total"];
    for (var i = 0; i < money.length; i++) {
        var f = this.getField(money[i]);
        if (f == null) continue;
        f.setAction("Format", "AFNumber_Format(2, 0, 0, 0, \"$ \", true);");
        f.setAction("Keystroke", "AFNumber_Keystroke(2, 0, 0, 0, \"$ \", true);");
    }
    var qty = this.getField("qty");
    if (qty) qty.setAction("Keystroke", "AFNumber_Keystroke(0, 0, 0, 0, \"\", true);");
}

function lineTotal(row) {
    var q = this.getField("qty." + row).value;
    var p = this.getField("price." + row).value;
    if (q === "" || p === "") return "";
    return Math.round(Number(q) * Number(p) * 100) / 100;
}

function orderTotals() {
    var subtotal = 0;
    for (var row = 0; row < 3; row++) {
        var v = lineTotal(row);
        if (v !== "") subtotal += v;
    }
    var rate = Number(this.getField("taxRate").value) / 100;
    this.getField("subtotal").value = subtotal;
    this.getField("tax").value = Math.round(subtotal * rate * 100) / 100;
    this.getField("total").value = subtotal + this.getField("tax").value;
}

formatFields();
