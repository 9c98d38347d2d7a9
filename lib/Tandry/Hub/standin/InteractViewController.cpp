#include "Hub/InteractViewController.h"

InteractViewController::InteractViewController() = default;
