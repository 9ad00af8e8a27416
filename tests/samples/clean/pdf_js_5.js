// Document-level script of a membership application: checks the required fields before the form
// is submitted, and tells the reader which field to correct.
function validateApplication() {
    var name = this.getField("applicant.name").valueAsString;
    var mail = this.getField("applicant.email").valueAsString;
    var zip = this.getField("applicant.zip").valueAsString;
    var birth = this.getField("applicant.birthdate").valueAsString;
    if (name.replace(/\s+/g, "") === "") {
        app.alert("Please enter your full name.", 1);
        this.getField("applicant.name").setFocus();
        return false;
    }
    if (!/^[^@\s]+@[^@\s]+\.[a-z]{2,}$/i.test(mail)) {
        app.alert("The e-mail address does not look right. Please check it.", 1);
        this.getField("applicant.email").setFocus();
        return false;
    }
    if (!/^\d{5}$/.test(zip)) {
        app.alert("The postal code has five digits.", 1);
        this.getField("applicant.zip").setFocus();
        return false;
    }
    var d = util.scand("mm/dd/yyyy", birth);
    if (d == null) {
        app.alert("Please enter your date of birth as mm/dd/yyyy.", 1);
        this.getField("applicant.birthdate").setFocus();
        return false;
    }
    try {
        this.getField("submitted.on").value = util.printd("mm/dd/yyyy", new Date());
    } catch (e) {
        console.println("could not stamp the date: " + e);
    }
    return true;
}

function submitApplication() {
    if (!validateApplication()) return;
    var answer = app.alert("Send the application now?", 2, 2);
    if (answer != 4) return;
    this.submitForm({
        cURL: "https://forms.example.invalid/membership/apply",
        cSubmitAs: "PDF",
        bEmpty: true
    });
}

// Clear every field of the applicant section when the reset button is pressed.
function clearApplicant() {
    var names = ["applicant.name", "applicant.email", "applicant.zip", "applicant.birthdate"];
    for (var i = 0; i < names.length; i++) {
        var f = this.getField(names[i]);
        if (f) f.value = "";
    }
    this.getField("submitted.on").value = "";
}

// The age shown beside the date of birth, in whole years.
function applicantAge() {
    var d = util.scand("mm/dd/yyyy", this.getField("applicant.birthdate").valueAsString);
    if (d == null) return "";
    var now = new Date();
    var age = now.getFullYear() - d.getFullYear();
    if (now.getMonth() < d.getMonth() || (now.getMonth() == d.getMonth() && now.getDate() < d.getDate())) age--;
    return age;
}

