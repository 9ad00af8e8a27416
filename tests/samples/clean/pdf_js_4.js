// Buttons of the form: print, clear, mail and submit.
function printForm() {
    var pp = this.getPrintParams();
    pp.interactive = pp.constants.interactionLevel.full;
    pp.pageHandling = pp.constants.handling.fit;
    this.print(pp);
}

function clearForm() {
    var answer = app.alert("Clear every field of the form?", 2, 2, "Clear form");
    if (answer == 4) this.resetForm();
}

function mailForm() {
    var name = this.getField("name").valueAsString;
    this.mailDoc({
        bUI: true,
        cTo: "registrations@example.invalid",
        cSubject: "Registration of " + name,
        cMsg: "The completed registration form is attached."
    });
}

function submitForm() {
    var missing = [];
    var required = ["name", "birthDate", "zip", "phone"];
    for (var i = 0; i < required.length; i++) {
        if (this.getField(required[i]).valueAsString == "") missing.push(required[i]);
    }
    if (missing.length > 0) {
        app.alert("Please fill in: " + missing.join(", "));
        return;
    }
    this.submitForm({
        cURL: "https://forms.example.invalid/register",
        cSubmitAs: "FDF",
        bEmpty: false
    });
}
