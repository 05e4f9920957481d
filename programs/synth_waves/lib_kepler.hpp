// lib_kepler: motion of a body on a two-body (Kepler) ellipse around a
// central mass. Pure routines: every result goes into an output argument.
// Distances in km (any unit in co_axes and posgei), times in seconds, angles
// in radians, the central mass in kg. Each argument keeps the precision it
// has here; the arithmetic of each routine is done as its comment says.
#pragma once

namespace lib_kepler {

// Axes of the ellipse with the given apogee and perigee distances (double):
// semi-major a, semi-minor b, centre-to-focus c, eccentricity e.
void co_axes(double apo, double per, double& a, double& b, double& c, double& e);

// Period gt (s) of the orbit of semi-major axis a (km) around the mass gm (kg).
void co_period(double a, float gm, float& gt);

// Time from perigee to the end of the minor axis (eccentric anomaly pi/2).
void co_apex_time(float gt, double e, float& tapex);

// Eccentric anomaly ae at `time` since perigee, by an exhaustive two-stage
// grid search of Kepler's equation (one degree, then 1e-4 degree). The
// search covers one revolution only: callers keep 0 <= time < gt.
void co_anom_excen(double e, float time, float gt, float& ae);

// True anomaly av in (-pi, pi] and radius r (unit of a) at eccentric anomaly ae.
void co_anom_vraie(float ae, double e, double a, float& av, double& r);

// Position at radius r (scaled by sfac) and true anomaly av, in the frame of
// the unit vectors a (towards perigee) and b (in the orbital plane, 90
// degrees ahead of perigee).
void posgei(double r, float av, float a1, float a2, float a3, float b1, float b2, float b3,
            float sfac, float& x, float& y, float& z);

// Unit vector w along u x v, and the sine and cosine of the angle from u to v.
void u_cross_v(double ux, double uy, double uz, double vx, double vy, double vz, float& wx,
               float& wy, float& wz, float& sina, float& cosa);

}  // namespace lib_kepler
