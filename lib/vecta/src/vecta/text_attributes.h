#ifndef VECTA_TEXT_ATTRIBUTES_H
#define VECTA_TEXT_ATTRIBUTES_H

//! The attributes of one run of a text field's layout (the HTML reader keeps a stack of them),
//! and what takes the runs: the field's layout.

#include "vecta/font.h"
#include "vecta/qs_string.h"
#include "vecta/rgba.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

struct text_attributes
{
	smart_ptr<font> m_font;
	int m_size = 240; //!< twips
	rgba m_color{0, 0, 0, 255};
	bool m_underline = false;
};

class text_run_sink
{
public:
	virtual ~text_run_sink() = default;
	//! One run laid out after what is there; html decodes "&nbsp;".
	virtual void append_text(const qs_string& text, text_attributes& attributes, bool html) = 0;
	//! An inline image by export name, in pixels (below 1: the bitmap's own).
	virtual void append_image(const qs_string& name, int width, int height) = 0;
};

} // namespace vecta

#endif
