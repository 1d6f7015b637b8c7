// Keeps the status library archive non-empty while it has no other sources.
