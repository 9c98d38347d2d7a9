#ifndef TANDRY_HUB_TANDRYHUBFORM_H
#define TANDRY_HUB_TANDRYHUBFORM_H

#include <string>

//! Values that outside data (contacts, Facebook names and ids) puts into the hub's posts and
//! addresses, escaped so that they stay one value: they can add no field, parameter or path part.
namespace tandry
{

//! A value of a form body: '%', '&', '=', '+', ';', '#', spaces and control bytes percent-encoded;
//! everything else (addresses such as "a@x", UTF-8 text) as it is.
std::string formValue(const std::string& value);

//! One part of an address path: every byte but letters, digits and "-._~@" percent-encoded, and
//! the dots of a part that is "." or "..".
std::string pathSegment(const std::string& value);

} // namespace tandry

#endif
