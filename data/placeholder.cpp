// Built-in data lands here.
