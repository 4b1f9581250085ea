// Programs of this layer register themselves by entry name.
