function greet(name) {
    return 'Hello, ' + name + '!';
}

var names = ['one', 'two', 'three'];
for (var i = 0; i < names.length; i++) {
    console.log(greet(names[i]));
}
