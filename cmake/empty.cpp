// Keeps the game library non-empty while a subsystem has no sources yet.
