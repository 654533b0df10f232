#pragma once

#include <string>

// What keeps `document` from being well-formed XML, as an XML reader would
// refuse it, or "" when nothing does: text that is not UTF-8 or holds a
// character XML does not allow, markup characters not escaped, an unknown
// entity, an attribute without quotes, tags that do not nest, or other than
// one root element. Enough for the documents this program writes; it reads
// no DOCTYPE.
std::string XmlProblem(const std::string& document);
