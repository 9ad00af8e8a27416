// Validation and formatting of the date, postcode, phone and share fields of a registration form.
var d = this.getField("birthDate");
d.setAction("Format", "AFDate_FormatEx(\"dd.mm.yyyy\");");
d.setAction("Keystroke", "AFDate_KeystrokeEx(\"dd.mm.yyyy\");");
this.getField("zip").setAction("Format", "AFSpecial_Format(0);");
this.getField("phone").setAction("Format", "AFSpecial_Format(2);");
this.getField("share").setAction("Format", "AFPercent_Format(1, 0);");
this.getField("share").setAction("Validate", "AFRange_Validate(true, 0, true, 100);");

function checkAge() {
    var born = util.scand("dd.mm.yyyy", this.getField("birthDate").value);
    if (born == null) return;
    var now = new Date();
    var age = now.getFullYear() - born.getFullYear();
    if (now.getMonth() < born.getMonth() ||
        (now.getMonth() == born.getMonth() && now.getDate() < born.getDate()))
        age--;
    this.getField("age").value = age;
    if (age < 18) {
        app.alert("Applicants must be at least 18 years old.", 1);
        this.getField("birthDate").setFocus();
    }
}
checkAge();
