#ifndef CORE_IOVERLAY_H
#define CORE_IOVERLAY_H

//! A 2D overlay on the application's overlay list, drawn in the 2D pass in ascending layer order.
class IOverlay
{
public:
	virtual ~IOverlay() = default;
	//! Part of the overlay table; the application never calls it.
	virtual void Render() {}
	virtual void Render2D() = 0;
	virtual int GetLayer() const = 0;
};

#endif
