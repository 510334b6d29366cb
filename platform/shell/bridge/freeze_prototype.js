// Runs before the bridge and every page script: no script may add to or change what all objects
// inherit.
Object.freeze(Object.prototype);
