// The profile file (being written).
