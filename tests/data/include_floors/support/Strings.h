// Included beside its source: its own floor.
