// Keeps a library of a layer that has no sources yet.
