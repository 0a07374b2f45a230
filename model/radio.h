#pragma once

namespace model {

// relativeBearing from radial and heading (the ADF).
void ComputeRelativeBearing();
// toFromFlag and cdiDeflection from distance, radial and obsCourse (the VOR).
void ComputeVorIndication();

} // namespace model
