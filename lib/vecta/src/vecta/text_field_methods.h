#ifndef VECTA_TEXT_FIELD_METHODS_H
#define VECTA_TEXT_FIELD_METHODS_H

//! The script side of text fields: the TextField constructor and the setTextFormat and
//! getTextFormat methods of the text-field method table.

namespace vecta
{

struct fn_call;

//! A field with an empty box and a fresh font of its own, without parent.
void as_global_textfield_ctor(const fn_call& fn);
//! With exactly one TextFormat argument on a text field: the field takes its format.
void set_textformat(const fn_call& fn);
//! A new TextFormat (made from the call's arguments) holding the field's format.
void get_textformat(const fn_call& fn);

} // namespace vecta

#endif
