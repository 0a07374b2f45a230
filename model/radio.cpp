#include "model/radio.h"
namespace model {
void ComputeRelativeBearing() {}
void ComputeVorIndication() {}
} // namespace model
