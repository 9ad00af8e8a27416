// Field-level scripts from the "Quarterly VAT worksheet" form.
// Each block below is the Format / Keystroke / Calculate action of one field.

/* ---- field "rate.standard", Format ---- */
AFNumber_Format(2, 0, 0, 0, "", true);

/* ---- field "rate.standard", Keystroke ---- */
AFNumber_Keystroke(2, 0, 0, 0, "", true);

/* ---- field "vat.standard", Calculate ---- */
(function () {
  var base = this.getField("base.standard").value;
  var rate = this.getField("rate.standard").value;
  event.value = (base === "" || rate === "") ? "" : Math.round(base * rate) / 100;
}).call(this);

/* ---- field "vat.reduced", Calculate ---- */
(function () {
  var base = this.getField("base.reduced").value;
  event.value = base === "" ? "" : Math.round(base * 7) / 100;
}).call(this);

/* ---- field "vat.total", Calculate ---- */
AFSimple_Calculate("SUM", new Array("vat.standard", "vat.reduced", "vat.reverse"));

/* ---- field "period", Validate ---- */
if (event.value !== "" && !/^Q[1-4]\/20\d\d$/.test(event.value)) {
  app.alert("Period must look like Q2/2024.", 1);
  event.rc = false;
}

/* ---- field "due.date", Calculate ---- */
(function () {
  var p = this.getField("period").value;
  var m = /^Q([1-4])\/(20\d\d)$/.exec(p);
  if (!m) { event.value = ""; return; }
  var q = Number(m[1]), y = Number(m[2]);
  var due = new Date(y, q * 3, 10); // 10th of the month after the quarter
  event.value = util.printd("dd mmm yyyy", due);
}).call(this);

/* ---- field "summary", Calculate ---- */
(function () {
  var t = this.getField("vat.total").value;
  var pre = this.getField("vat.input").value;
  var net = (t || 0) - (pre || 0);
  event.value = net >= 0
    ? util.printf("Payable: %,0.2f", net)
    : util.printf("Refund due: %,0.2f", -net);
  this.getField("summary").textColor = net >= 0 ? color.black : color.blue;
}).call(this);

/* ---- button "print", MouseUp ---- */
(function () {
  var pp = this.getPrintParams();
  pp.interactive = pp.constants.interactionLevel.full;
  pp.pageHandling = pp.constants.handling.fit;
  this.getField("printed.on").value = util.printd("dd.mm.yyyy HH:MM", new Date());
  this.print(pp);
}).call(this);

/* ---- button "reset", MouseUp ---- */
if (app.alert("Clear all entries on this worksheet?", 2, 2, "VAT worksheet") === 4) {
  this.resetForm();
}
