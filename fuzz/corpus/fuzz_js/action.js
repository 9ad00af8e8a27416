app.alert('A script part of a PDF document, made for the classifier tests.');
