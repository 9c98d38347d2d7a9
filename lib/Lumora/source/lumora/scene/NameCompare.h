#ifndef LUMORA_SCENE_NAMECOMPARE_H
#define LUMORA_SCENE_NAMECOMPARE_H

namespace lumora
{
namespace scene
{

//! True when the texts are equal with A to Z and a to z taken as the same (other bytes exact);
//! a null text equals only the empty text.
inline bool namesEqualIgnoringCase(const char* a, const char* b)
{
	if (a == nullptr)
		a = "";
	if (b == nullptr)
		b = "";
	for (;; ++a, ++b)
	{
		char ca = *a;
		char cb = *b;
		if (ca >= 'A' && ca <= 'Z')
			ca = static_cast<char>(ca - 'A' + 'a');
		if (cb >= 'A' && cb <= 'Z')
			cb = static_cast<char>(cb - 'A' + 'a');
		if (ca != cb)
			return false;
		if (ca == '\0')
			return true;
	}
}

} // namespace scene
} // namespace lumora

#endif
