// Encoders of the simulated controllers' answers (the library's own).
#pragma once

#include "Model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ctlrcmd::encode {

using model::Controller;
using model::Drive;
using model::Enclosure;
using model::Volume;

// Like the other encoders with an out pointer, this clears and fills a record of fixed size, so
// the caller's buffer must hold the whole record.
void identifyController(const Controller& c, uint8_t* out);
void postedWriteStatus(const Controller& c, uint8_t* out);
void inquiry(const Controller& c, uint8_t* out);
void subsystemInfo(const Controller& c, uint8_t* out);
void controllerParameters(const Controller& c, uint8_t* out);
void eraseProgress(const Controller& c, uint8_t* out);
// Returned as a vector because its length varies with the number of spare pairs and with the
// volume's statusRecordSize.
std::vector<uint8_t> volumeStatus(const Controller& c, const Volume& v);
void volumeConfig(const Controller& c, const Volume& v, uint8_t* out);
void identifyVolume(const Controller& c, const Volume& v, uint8_t* out);
std::string osName(const Controller& c, const Volume& v);
void identifyDrive(const Controller& c, const Drive& d, uint8_t* out);
void statistics(const Controller& c, const Drive& d, uint8_t* out);
// A null enclosure is allowed and gives an all-zero record.
void busParameters(const Controller& c, const Enclosure* e, uint8_t* out);
void licence(const Controller& c, uint8_t* out);

}  // namespace ctlrcmd::encode
