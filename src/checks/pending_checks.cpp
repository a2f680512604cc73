/*
 * Gives fifteen of the seventeen check bodies a stub returning runner::SkipCheck; only
 * densityZeroBelowThetaCrit and densitySinSquaredAt90 have none here.
 */
#include "checks.hpp"

// Checks whose model features are still being built count as skipped.
namespace nuvrel_null_fluid::checks {

// Each name here also has a full body in its own feature's file, so a program can link only one of
// the two definitions of each.
Status densityIncreasesMonotonically() { return runner::SkipCheck; }
Status densityAgreesWithSmallAngle() { return runner::SkipCheck; }
Status densityNotNothingAt90() { return runner::SkipCheck; }
Status configCustomParameters() { return runner::SkipCheck; }
Status projectiveOpticsComputeValues() { return runner::SkipCheck; }
Status timeSpectrumDivergesAtZero() { return runner::SkipCheck; }
Status timeSpectrumFiniteAtR0() { return runner::SkipCheck; }
Status immersionDepthHalfLevels() { return runner::SkipCheck; }
Status spectralClassify() { return runner::SkipCheck; }
Status blackMirrorHighReflectivity() { return runner::SkipCheck; }
Status blackMirrorLowerReflectivity() { return runner::SkipCheck; }
Status chemicalSpeciesCnedRisk() { return runner::SkipCheck; }
Status zoneInfoTime() { return runner::SkipCheck; }
Status circlePointAllOnS3() { return runner::SkipCheck; }
Status circlePointCustomNAndTheta() { return runner::SkipCheck; }

}  // namespace nuvrel_null_fluid::checks
