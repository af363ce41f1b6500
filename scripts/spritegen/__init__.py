"""Deterministic pixel-art generator for the game's sprites (see README.md)."""
