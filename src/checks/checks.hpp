#pragma once

#include "runner/check.hpp"

namespace nuvrel_null_fluid {
struct NullFluidConfig;
}  // namespace nuvrel_null_fluid

// The check bodies, one group per feature of the model, in table order.
namespace nuvrel_null_fluid::checks {

using runner::Status;

// density_checks.cpp
Status densityZeroBelowThetaCrit();
Status densitySinSquaredAt90();
Status densityIncreasesMonotonically();
Status densityAgreesWithSmallAngle();
Status densityNotNothingAt90();

// optics_checks.cpp
Status configCustomParameters();
Status projectiveOpticsComputeValues();
// The custom-parameters check's comparisons on a configuration handed in.
// The first divides two of its fields right here, out of any model's reach,
// so a test can move that quotient only through the configuration.
Status configCustomParametersOf(const NullFluidConfig& cfg);

// operational_time_checks.cpp
Status timeSpectrumDivergesAtZero();
Status timeSpectrumFiniteAtR0();

// immersion_checks.cpp
Status immersionDepthHalfLevels();

// classification_checks.cpp
Status spectralClassify();

// black_mirror_checks.cpp
Status blackMirrorHighReflectivity();
Status blackMirrorLowerReflectivity();

// zone_checks.cpp
Status chemicalSpeciesCnedRisk();
Status zoneInfoTime();

// circle_checks.cpp
Status circlePointAllOnS3();
Status circlePointCustomNAndTheta();

}  // namespace nuvrel_null_fluid::checks
