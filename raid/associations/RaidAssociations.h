// Every association class of the RAID model.
#pragma once

#include "ControllerAssociations.h"
#include "DiskAssociations.h"
#include "EnclosureAssociations.h"
#include "SASAssociations.h"
#include "StorageAssociations.h"
