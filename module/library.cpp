// The loadable module is the module archive linked whole; nothing of its own runs at load.
