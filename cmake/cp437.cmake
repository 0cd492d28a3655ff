# Code page 437's characters 0x80-0xFF as UTF-8, in byte order: the character at index i is
# byte 0x80 + i. The last one, the no-break space, is made from its two UTF-8 bytes.
string(ASCII 194 160 solvardo_no_break_space)
set(SOLVARDO_CP437_HIGH
    Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ ${solvardo_no_break_space})
