#ifndef LUMORA_CORE_DIMENSION2D_H
#define LUMORA_CORE_DIMENSION2D_H

namespace lumora
{
namespace core
{

//! A 2D size: Width, Height in that order.
template <class T>
class dimension2d
{
public:
	constexpr dimension2d() : Width(0), Height(0) {}
	constexpr dimension2d(T width, T height) : Width(width), Height(height) {}

	//! Converts between component types (float sizes from int screen sizes and back).
	template <class U>
	explicit constexpr dimension2d(const dimension2d<U>& o) : Width((T)o.Width), Height((T)o.Height)
	{
	}

	constexpr bool operator==(const dimension2d& o) const { return Width == o.Width && Height == o.Height; }
	constexpr bool operator!=(const dimension2d& o) const { return !(*this == o); }

	constexpr dimension2d operator*(T scale) const { return dimension2d(Width * scale, Height * scale); }
	constexpr dimension2d operator/(T scale) const { return dimension2d(Width / scale, Height / scale); }

	dimension2d& set(T width, T height) { Width = width; Height = height; return *this; }

	constexpr T getArea() const { return Width * Height; }

	T Width;
	T Height;
};

typedef dimension2d<int> dimension2di;
typedef dimension2d<float> dimension2df;

} // namespace core
} // namespace lumora

#endif
