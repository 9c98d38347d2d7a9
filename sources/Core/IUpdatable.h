#ifndef CORE_IUPDATABLE_H
#define CORE_IUPDATABLE_H

//! An object on the application's update list: Update runs once per frame with the capped frame time.
class IUpdatable
{
public:
	virtual ~IUpdatable() = default;
	virtual void Update(double dtMs) = 0;
};

#endif
