#include "Hub/SendSmsViewController.h"

SendSmsViewController::SendSmsViewController() = default;
