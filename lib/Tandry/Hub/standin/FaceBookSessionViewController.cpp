#include "Hub/FaceBookSessionViewController.h"

FaceBookSessionViewController::FaceBookSessionViewController() = default;
