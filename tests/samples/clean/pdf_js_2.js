// Field calculation of "total": the sum of the line amounts, the usual simple-calculate form.
AFSimple_Calculate("SUM", new Array("amount.0", "amount.1", "amount.2", "amount.3"));
var discount = this.getField("discount").value;
if (discount !== "" && Number(discount) > 0) {
    event.value = event.value * (1 - Number(discount) / 100);
}
if (event.value > 10000) {
    app.alert({cMsg: "Orders over 10,000 need a manager's approval.", cTitle: "Order form", nIcon: 3});
}
