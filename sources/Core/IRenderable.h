#ifndef CORE_IRENDERABLE_H
#define CORE_IRENDERABLE_H

//! An object on the application's render list: its Render runs in the 3D pass, after the scene.
class IRenderable
{
public:
	virtual ~IRenderable() = default;
	virtual void Render() = 0;
};

#endif
