# Every text of an edition, with the room it has on the screen. One entry a field:
#
#   name|row|column|room|blanked|covers|kind
#
# name     the field in the text file (its msgctxt) and in struct Texts (text/texts.h)
# row, column  where the text stands
# room     most characters the text may have, its blanks included: the columns free up to the next
#          text, or up to the padding that the view adds after it
# blanked  most characters before its trailing blanks, where a fixed run of blanks or a padding
#          later covers the text (empty: nothing covers it)
# covers   fields this text is printed over: it must be at least as long as each of them, its
#          trailing blanks included, is without its own
# kind     text: code page 437; template: a number template whose field (+##.##) stays as the
#          English one; paragraph: menu lines, the first from column 8, the others from column 25,
#          as many lines as in English; utf8: a text outside the picture, kept as UTF-8;
#          message: a command-line text (UTF-8), whose {} are filled in, as many as in English
set(SOLVARDO_TEXT_FIELDS
    "edition.title|||60|||utf8"
    "edition.language|||30|||utf8"
    "menu.title|1|25|56|||text"
    "menu.paragraph.1|5|8||||paragraph"
    "menu.paragraph.2|11|8||||paragraph"
    "menu.paragraph.3|17|8||||paragraph"
    "menu.paragraph.4|22|8||||paragraph"
    "menu.credit|28|50|31|||text"
    "menu.key_prompt|28|1|36|||text"
    "menu.sure_to_end|28|1|49||menu.key_prompt|text"
    "tilt.prompt|10|10|60|||text"
    "terrestrial.north_pole|4|3|14|||text"
    "terrestrial.equator|14|3|10|||text"
    "terrestrial.south_pole|24|3|14|||text"
    "terrestrial.earth|4|60|21|||text"
    "terrestrial.horizon_sphere|6|60|21|||text"
    "terrestrial.zenith|8|60|21|||text"
    "terrestrial.latitude_circle|10|60|21|||text"
    "terrestrial.prompt|28|1|78|||text"
    "terrestrial.exit_message|28|1|80|47|terrestrial.prompt|text"
    "celestial.latitude_prompt|28|1|70|||text"
    "celestial.observer_caption|19|19|12|12||text"
    "celestial.vault_question|28|1|70|||text"
    "celestial.vault_caption|4|12|24|||text"
    "celestial.horizon_caption|19|3|16|||text"
    "celestial.stage_line|28|1|80|65||text"
    "celestial.confirmation_prompt|28|1|65|||text"
    "celestial.closing_prompt|28|1|73|71||text"
    "celestial.result_template|2|1|80|||template"
    "celestial.north|25|45|20|||text"
    "celestial.south|25|45|20|||text"
    "celestial.east|21|8|14|||text"
    "celestial.west|18|67|14|||text"
    "celestial.zenith|5|36|20|||text"
    "celestial.equator_plane|10|3|20|||text"
    "celestial.polar_axis|13|65|16|||text"
    "celestial.south_mark|14|69|12|||text"
    "celestial.sun_paths_label|7|55|26|||text"
    "solar.latitude_template|24|45|36|||template"
    "solar.key_hint|27|41|40|||text"
    "solar.summer_north|24|1|27|27||text"
    "solar.winter_north|25|1|27|27||text"
    "solar.pole_label_start|26|1|27|||text"
    "solar.pole_label_north_piece|26||27|||text"
    "solar.pole_label_south_piece|26||27|||text"
    "solar.pole_label_north|26|1|27|27||text"
    "solar.pole_label_south|26|1|27|27||text"
    "solar.equator|27|1|27|27||text"
    "solar.zenith|9|37|20|||text"
    "solar.south|19|15|7|||text"
    "solar.north|19|62|19|||text"
    "solar.end_hint|27|41|40||solar.key_hint|text"
    "solar.prompt|25|41|30|||text"
    "solar.press_key_hint|28|1|80|||text"
    "message.usage||||||message"
    "message.help||||||message"
    "message.version||||||message"
    "message.unknown_option||||||message"
    "message.unexpected_argument||||||message"
    "message.takes_no_value||||||message"
    "message.given_twice||||||message"
    "message.needs_value||||||message"
    "message.needs_file||||||message"
    "message.write_error||||||message"
    "message.script_help||||||message"
    "message.examples||||||message"
    "message.example_vault||||||message"
    "message.example_tilt||||||message"
    "message.example_save_keys||||||message"
    "message.desktop_summary||||||message"
    "message.desktop_keys||||||message"
    "message.desktop_keys_file||||||message"
    "message.desktop_scaling||||||message"
    "message.desktop_colour_safe||||||message"
    "message.desktop_save_keys||||||message"
    "message.render_summary||||||message"
    "message.render_keys||||||message"
    "message.render_keys_file||||||message"
    "message.render_png||||||message"
    "message.render_gif||||||message"
    "message.render_text||||||message"
    "message.render_wav||||||message"
    "message.render_scale||||||message"
    "message.render_paper||||||message"
    "message.render_colour_safe||||||message"
    "message.render_clock||||||message"
    "message.render_max_seconds||||||message"
    "message.render_script||||||message"
    "message.render_outputs||||||message"
    "message.render_exit_status||||||message")

# Texts printed one after the other on one row: together no longer than the room given.
set(SOLVARDO_TEXT_JOINED
    "solar.pole_label_start+solar.pole_label_north_piece+solar.pole_label_south_piece|27")

# The menu's paragraphs: the room of a first line and of the others (columns 8-80 and 25-80).
set(SOLVARDO_PARAGRAPH_FIRST_ROOM 73)
set(SOLVARDO_PARAGRAPH_OTHER_ROOM 56)
