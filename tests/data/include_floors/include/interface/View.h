// A public header: the lowest floor.
