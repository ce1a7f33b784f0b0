# Prints the independent reference values pasted into test_response.cpp (needs numpy and scipy; not part of the build).
import numpy as np
from scipy import signal

FS = 48000.0
IDX = [1100, 1600, 2000, 2400, 2805, 3000, 3400, 3800, 4095]


def grid_hz(i):
    return 10 ** (np.log10(24000.0) * i / 4096.0)


def analog_to_digital(b, a, f0):
    # Pre-warped bilinear transform of an analog prototype normalised to w = 1 at f0.
    w0 = 2 * FS * np.tan(np.pi * f0 / FS)
    n = max(len(b), len(a)) - 1
    bs = [c / w0 ** (n - k) for k, c in enumerate(b)]  # s -> s / w0
    as_ = [c / w0 ** (n - k) for k, c in enumerate(a)]
    return signal.bilinear(bs, as_, fs=FS)


def db_at(ba_list, freqs):
    total = np.zeros(len(freqs))
    for b, a in ba_list:
        _, h = signal.freqz(b, a, worN=freqs, fs=FS)
        total += 20 * np.log10(np.abs(h))
    return total


def sos_db(sos, freqs):
    _, h = signal.sosfreqz(sos, worN=freqs, fs=FS)
    return 20 * np.log10(np.abs(h))


cases = {}
f = np.array([grid_hz(i) for i in IDX])
cases['butter2_hp_1000'] = sos_db(signal.butter(2, 1000, 'high', fs=FS, output='sos'), f)
cases['butter4_lp_1000'] = sos_db(signal.butter(4, 1000, 'low', fs=FS, output='sos'), f)
cases['butter3_hp_200'] = sos_db(signal.butter(3, 200, 'high', fs=FS, output='sos'), f)
cases['bessel3_hp_200'] = sos_db(signal.bessel(3, 200, 'high', norm='mag', fs=FS, output='sos'), f)
cases['bessel4_lp_5000'] = sos_db(signal.bessel(4, 5000, 'low', norm='mag', fs=FS, output='sos'), f)
lr2 = signal.butter(1, 2000, 'low', fs=FS, output='sos')
cases['lr12_lp_2000'] = 2 * sos_db(lr2, f)
V6 = 10 ** (6 / 20)
Q = 1.26
cases['peak_p6_1000_q126'] = db_at([analog_to_digital([1, V6 / Q, 1], [1, 1 / Q, 1], 1000)], f)
V9 = 10 ** (9 / 20)
cases['lowshelf_p9_200'] = db_at([analog_to_digital([1, np.sqrt(2 * V9), V9], [1, np.sqrt(2), 1], 200)], f)
cases['highshelf_m9_5000'] = db_at([analog_to_digital([1, np.sqrt(2), 1], [V9, np.sqrt(2 * V9), 1], 5000)], f)
cases['lowshelf_m9_200'] = db_at([analog_to_digital([1, np.sqrt(2), 1], [1, np.sqrt(2 * V9), V9], 200)], f)

print('indices', IDX)
for name, vals in cases.items():
    print(name, ', '.join('%.6f' % v for v in vals))
# Corner values.
print('butter2 at corner', sos_db(signal.butter(2, 1000, 'high', fs=FS, output='sos'), [1000.0]))
print('bessel2 mag at corner', sos_db(signal.bessel(2, 1000, 'high', norm='mag', fs=FS, output='sos'), [1000.0]))
