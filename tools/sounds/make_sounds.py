#!/usr/bin/python3
"""Makes the game's ten sounds by synthesis and writes them as PCM WAV files.

    make_sounds.py OUT_DIR

Every sound is built from noise and oscillators shaped by filters and
envelopes; a fixed seed per sound makes the files identical on every run.
The looping sounds are built circularly (events that run past the end wrap
to the start, every tone has a whole number of cycles in the loop), so their
seams are as smooth as the rest of the loop.
"""

import struct
import sys
from pathlib import Path

import numpy as np

TAU = 2.0 * np.pi


# --- building blocks ------------------------------------------------------

def times(n, sr):
    return np.arange(n) / sr


def shaped_noise(n, sr, rng, lo, hi, slope=0.0):
    """Noise with a smooth band from lo to hi Hz (soft shoulders), periodic
    over its n samples. `slope` tilts the band in dB per octave."""
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1.0 / sr)
    f[0] = 1e-3
    gain = 1.0 / np.sqrt(1.0 + (lo / f) ** 4) / np.sqrt(1.0 + (f / hi) ** 4)
    if slope:
        gain *= (f / max(lo, 1.0)) ** (slope / 6.02)
    gain[0] = 0.0
    out = np.fft.irfft(spectrum * gain, n)
    return out / (np.std(out) + 1e-12)


def convolve(x, h, circular=False):
    """Causal convolution of x with kernel h, cut to len(x); when circular,
    what runs past the end wraps round to the start."""
    n = len(x)
    if circular:
        hh = np.zeros(n)
        m = min(len(h), n)
        hh[:m] = h[:m]
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(hh), n)
    size = 1 << int(np.ceil(np.log2(n + len(h))))
    y = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(h, size), size)
    return y[:n]


def resonator_bank(sr, modes, length):
    """Impulse response of damped sinusoids: modes are (Hz, decay s, gain)."""
    t = times(length, sr)
    h = np.zeros(length)
    for f, decay, g in modes:
        h += g * np.exp(-t / decay) * np.sin(TAU * f * t)
    return h


def decay_env(n, sr, attack, decay, start=0.0):
    """0 before `start`, a raised-cosine attack, then an exponential decay."""
    t = times(n, sr) - start
    env = np.where(t < 0, 0.0, np.exp(-np.maximum(t - attack, 0.0) / decay))
    rising = (t >= 0) & (t < attack)
    env[rising] = 0.5 - 0.5 * np.cos(np.pi * t[rising] / attack)
    return env


def fade_out(x, sr, seconds):
    n = min(len(x), int(seconds * sr))
    x = x.copy()
    x[len(x) - n:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, n))
    return x


def sweep(n, sr, f0, f1, seconds):
    """Sine gliding exponentially from f0 to f1 over `seconds`, then held."""
    t = times(n, sr)
    k = np.log(f1 / f0) / seconds
    freq = np.where(t < seconds, f0 * np.exp(k * t), f1)
    return np.sin(TAU * np.cumsum(freq) / sr)


def place(out, event, at, circular):
    """Adds event into out from sample `at`, wrapping when circular."""
    n = len(out)
    idx = at + np.arange(len(event))
    if circular:
        np.add.at(out, idx % n, event)
    else:
        keep = idx < n
        out[idx[keep]] += event[keep]


def soft_clip(x, drive):
    return np.tanh(drive * x) / np.tanh(drive)


def highpass_dc(x, sr, cutoff=25.0, circular=False):
    """Removes the offset and the sub-audible drift below `cutoff` Hz."""
    if circular:
        spectrum = np.fft.rfft(x)
        f = np.fft.rfftfreq(len(x), 1.0 / sr)
        spectrum[f < cutoff] = 0.0
        return np.fft.irfft(spectrum, len(x))
    # One-pole high-pass run forward: causal, so attacks stay sharp.
    a = np.exp(-TAU * cutoff / sr)
    y = np.empty_like(x)
    prev_x = prev_y = 0.0
    for i, v in enumerate(x):
        prev_y = a * (prev_y + v - prev_x)
        prev_x = v
        y[i] = prev_y
    return y


def normalise(x, peak):
    return x * (peak / np.max(np.abs(x)))


def harmonic_loop(n, bins, amps, wobble_bins=0, wobble_depth=0.0, phases=None):
    """Sum of harmonics h * bins (each a whole number of cycles in n), with an
    optional periodic frequency wobble; amps[h-1] weights harmonic h."""
    i = np.arange(n)
    wob = wobble_depth * np.sin(TAU * wobble_bins * i / n) if wobble_bins else 0.0
    out = np.zeros(n)
    for h, a in enumerate(amps, start=1):
        if a == 0.0:
            continue
        ph = 0.0 if phases is None else phases[h - 1]
        out += a * np.sin(TAU * h * bins * i / n + h * wob + ph)
    return out


# --- the sounds -----------------------------------------------------------

def radial_engine():
    """Rotary engine: nine cylinders firing 90 times a second (one engine
    cycle of two turns every 0.1 s), each firing an exhaust bark through the
    stack's resonances, the cylinders a little unequal, over a valve-train
    rattle. 20 engine cycles fill the 2 s loop."""
    sr, n = 44100, 88200
    rng = np.random.default_rng(1101)
    out = np.zeros(n)
    spacing = n // 180  # 490 samples between firings
    length = 2400
    t = times(length, sr)
    cylinder_gain = 1.0 + 0.18 * rng.standard_normal(9)
    cylinder_tone = 1.0 + 0.04 * rng.standard_normal(9)
    for j in range(180):
        cyl = j % 9
        tone = cylinder_tone[cyl]
        modes = [(92 * tone, 0.020, 0.7), (185 * tone, 0.014, 0.8), (410 * tone, 0.010, 0.9),
                 (870 * tone, 0.007, 0.7), (1650 * tone, 0.004, 0.45), (3100, 0.002, 0.2)]
        kernel = resonator_bank(sr, modes, length)
        burst = rng.standard_normal(length) * np.exp(-t / 0.0015)
        burst[0] += 6.0
        event = convolve(burst, kernel)
        event *= cylinder_gain[cyl] * (1.0 + 0.06 * rng.standard_normal())
        jitter = int(rng.integers(-5, 6))
        place(out, event, j * spacing + jitter, circular=True)
    out /= np.max(np.abs(out))
    # Valve and rocker rattle: bright noise ticking at the firing rate.
    i = np.arange(n)
    tick = 0.5 + 0.5 * np.cos(TAU * 180 * i / n - 1.2)
    rattle = shaped_noise(n, sr, rng, 2500, 7000) * tick ** 6
    # Intake and exhaust roar under the barks.
    roar = shaped_noise(n, sr, rng, 60, 900, slope=-3.0)
    x = out + 0.05 * rattle + 0.08 * roar
    x = soft_clip(x * 1.3, 1.8)
    x = highpass_dc(x, sr, circular=True)
    return sr, normalise(x, 0.80)


def machine_gun():
    """One machine-gun shot: a hard crack, the report's body and a short
    low thump, all over within 0.18 s."""
    sr, n = 11025, 1981
    rng = np.random.default_rng(1102)
    crack = shaped_noise(n, sr, rng, 1500, 5000) * decay_env(n, sr, 0.0003, 0.006)
    body = shaped_noise(n, sr, rng, 250, 1800) * decay_env(n, sr, 0.0008, 0.016)
    thump = sweep(n, sr, 150, 70, 0.05) * decay_env(n, sr, 0.001, 0.028)
    echo = shaped_noise(n, sr, rng, 120, 700) * decay_env(n, sr, 0.01, 0.03, start=0.012)
    x = 0.9 * crack + 0.75 * body + 0.8 * thump + 0.25 * echo
    x = soft_clip(normalise(x, 1.0), 2.0)
    x = highpass_dc(x, sr)
    x = fade_out(x, sr, 0.02)
    return sr, normalise(x, 0.89)


def hit_pop():
    """A hit: a tick and a short dropping blip."""
    sr, n = 11025, 647
    rng = np.random.default_rng(1103)
    blip = sweep(n, sr, 1100, 260, 0.035) * decay_env(n, sr, 0.0008, 0.012)
    tick = shaped_noise(n, sr, rng, 2000, 5000) * decay_env(n, sr, 0.0002, 0.0025)
    thud = shaped_noise(n, sr, rng, 90, 500) * decay_env(n, sr, 0.001, 0.014)
    x = blip + 0.6 * tick + 0.45 * thud
    x = highpass_dc(x, sr)
    x = fade_out(x, sr, 0.008)
    return sr, normalise(x, 0.85)


def explosion():
    """An explosion: the blast, a low rolling body and crackling debris."""
    sr, n = 11025, 6334
    rng = np.random.default_rng(1104)
    blast = shaped_noise(n, sr, rng, 200, 4500) * decay_env(n, sr, 0.0005, 0.025)
    body = shaped_noise(n, sr, rng, 45, 700, slope=-2.0) * decay_env(n, sr, 0.006, 0.17)
    rumble = shaped_noise(n, sr, rng, 25, 180) * decay_env(n, sr, 0.02, 0.32)
    crackle = np.zeros(n)
    for _ in range(40):
        at = int(sr * rng.uniform(0.03, 0.45) ** 1.4)
        length = int(sr * rng.uniform(0.002, 0.008))
        grain = rng.standard_normal(length) * np.exp(-np.arange(length) / (0.25 * length))
        place(crackle, grain * np.exp(-at / (0.2 * sr)), at, circular=False)
    crackle = convolve(crackle, resonator_bank(sr, [(1300, 0.004, 1.0), (2600, 0.002, 0.6)], 200))
    x = 0.8 * blast + 1.0 * body + 0.9 * rumble + 0.25 * crackle / np.max(np.abs(crackle))
    x = soft_clip(normalise(x, 1.0), 1.6)
    x = highpass_dc(x, sr)
    x = fade_out(x, sr, 0.06)
    return sr, normalise(x, 0.89)


def flak_gun():
    """A battleship's flak gun: heavier than the machine gun, a deep boom
    under the crack and the ring of the breech."""
    sr, n = 22050, 3272
    rng = np.random.default_rng(1105)
    crack = shaped_noise(n, sr, rng, 800, 7000) * decay_env(n, sr, 0.0004, 0.008)
    boom = sweep(n, sr, 120, 48, 0.07) * decay_env(n, sr, 0.0015, 0.06)
    body = shaped_noise(n, sr, rng, 90, 1000, slope=-2.0) * decay_env(n, sr, 0.001, 0.045)
    breech = np.zeros(n)
    breech[int(0.004 * sr)] = 1.0
    breech = convolve(breech, resonator_bank(sr, [(1750, 0.02, 1.0), (2680, 0.014, 0.7),
                                                  (4100, 0.008, 0.4)], 1500))
    x = 0.7 * crack + 1.1 * boom + 0.8 * body + 0.12 * breech / np.max(np.abs(breech))
    x = soft_clip(normalise(x, 1.0), 2.5)
    x = highpass_dc(x, sr)
    x = fade_out(x, sr, 0.025)
    return sr, normalise(x, 0.89)


def plane_crash():
    """A crash: the first impact, then buckling and tearing metal, scraping
    and falling debris, dying away within 2 s."""
    sr, n = 22050, 44101
    rng = np.random.default_rng(1106)
    x = np.zeros(n)
    thud = sweep(n, sr, 90, 38, 0.25) * decay_env(n, sr, 0.002, 0.18)
    blast = shaped_noise(n, sr, rng, 80, 3000, slope=-2.0) * decay_env(n, sr, 0.001, 0.12)
    x += 1.0 * thud + 0.8 * blast
    # Each crunch strikes a panel of its own: inharmonic modes, metallic.
    for _ in range(34):
        at = int(sr * min(1.7, rng.exponential(0.35)))
        strength = np.exp(-at / (0.7 * sr)) * rng.uniform(0.4, 1.0)
        modes = [(rng.uniform(350, 5200), rng.uniform(0.03, 0.25), rng.uniform(0.3, 1.0))
                 for _ in range(10)]
        length = int(0.5 * sr)
        kernel = resonator_bank(sr, modes, length)
        hit_len = int(sr * rng.uniform(0.003, 0.015))
        hit = rng.standard_normal(hit_len) * np.hanning(hit_len)
        event = convolve(np.concatenate([hit, np.zeros(length - hit_len)]), kernel)
        place(x, 0.5 * strength * event / np.max(np.abs(event)), at, circular=False)
    # Scraping: bright noise with a ragged, slowly fading envelope.
    ragged = np.abs(shaped_noise(n, sr, rng, 4, 30)) * decay_env(n, sr, 0.06, 0.6)
    scrape = shaped_noise(n, sr, rng, 900, 4200) * ragged
    x += 0.22 * scrape
    # Debris settling: small late tinkles.
    for _ in range(12):
        at = int(sr * rng.uniform(0.8, 1.7))
        length = int(0.15 * sr)
        kernel = resonator_bank(sr, [(rng.uniform(2500, 6000), 0.03, 1.0),
                                     (rng.uniform(3000, 8000), 0.02, 0.6)], length)
        tap = np.zeros(length)
        tap[0] = 1.0
        place(x, 0.08 * rng.uniform(0.3, 1.0) * convolve(tap, kernel), at, circular=False)
    x = soft_clip(normalise(x, 1.0), 1.8)
    x = highpass_dc(x, sr)
    x = fade_out(x, sr, 0.25)
    return sr, normalise(x, 0.89)


def gear_motor():
    """The landing-gear motor: a labouring electric motor behind a reduction
    gearbox: a low, gritty hum with the gears' whine and brush noise
    chopped by the commutator."""
    sr, n = 7354, 22052
    rng = np.random.default_rng(1107)
    base = 285  # cycles per loop: 95 Hz
    amps = [1.0 / h ** 1.1 for h in range(1, 37)]
    amps[8] *= 5.0   # gear mesh, 9 teeth: 855 Hz
    amps[17] *= 4.0
    amps[26] *= 3.0
    phases = rng.uniform(0, TAU, len(amps))
    hum = harmonic_loop(n, base, amps, wobble_bins=5, wobble_depth=0.004, phases=phases)
    i = np.arange(n)
    commutator = (0.5 + 0.5 * np.cos(TAU * 4 * base * i / n)) ** 3
    brush = shaped_noise(n, sr, rng, 1000, 3300) * (0.3 + commutator)
    load = 1.0 + 0.12 * np.sin(TAU * 3 * i / n) + 0.05 * np.sin(TAU * 11 * i / n)
    x = (hum / np.max(np.abs(hum)) + 0.15 * brush / np.max(np.abs(brush))) * load
    x = soft_clip(x, 1.3)
    x = highpass_dc(x, sr, circular=True)
    return sr, normalise(x, 0.85)


def flap_motor():
    """The flap motor: a smaller, faster servo motor: a thin singing whine
    with a slight beat, little grit."""
    sr, n = 11025, 33078
    rng = np.random.default_rng(1108)
    base = 450  # cycles per loop: 150 Hz
    amps = [0.5, 0.35, 0.12, 0.2, 0.05, 0.08, 0.03, 0.05, 0.02, 0.04, 0.02, 1.0,
            0.02, 0.03, 0.02, 0.05, 0.01, 0.02, 0.01, 0.02, 0.01, 0.02, 0.01, 0.45]
    phases = rng.uniform(0, TAU, len(amps))
    whine = harmonic_loop(n, base, amps, wobble_bins=3, wobble_depth=0.003, phases=phases)
    i = np.arange(n)
    # A second gear stage a hair apart: beats once a second.
    whine += 0.35 * np.sin(TAU * (12 * base + 3) * i / n + 0.7)
    hiss = shaped_noise(n, sr, rng, 3000, 5200)
    tremor = 1.0 + 0.08 * np.sin(TAU * 6 * i / n)
    x = (whine / np.max(np.abs(whine)) + 0.06 * hiss / np.max(np.abs(hiss))) * tremor
    x = highpass_dc(x, sr, circular=True)
    return sr, normalise(x, 0.85)


def ship_explosion():
    """A battleship blowing up, made to be heard at 0.625 of its speed: it is
    built at that slower time base and written at 11025 Hz, so played at rate
    0.625 it lasts 6.4 s with the blast, a deep rolling rumble, secondary
    magazine blasts off to either side and debris; stereo."""
    heard_sr = 11025 * 0.625
    n = 44100
    rng = np.random.default_rng(1109)
    blast = shaped_noise(n, heard_sr, rng, 60, 2800, slope=-1.5) * decay_env(n, heard_sr, 0.002, 0.09)
    thump = sweep(n, heard_sr, 70, 28, 0.4) * decay_env(n, heard_sr, 0.005, 0.35)
    swell = np.abs(shaped_noise(n, heard_sr, rng, 0.3, 3)) * 0.5 + 0.6
    body_env = decay_env(n, heard_sr, 0.04, 1.5) * swell
    left = 1.0 * blast + 1.0 * thump
    right = 1.0 * blast + 1.0 * thump
    for side in (0, 1):
        rumble = shaped_noise(n, heard_sr, rng, 18, 160, slope=-1.0) * body_env
        roar = shaped_noise(n, heard_sr, rng, 120, 900, slope=-3.0) * decay_env(n, heard_sr, 0.02, 0.6)
        part = 1.2 * rumble + 0.45 * roar
        if side == 0:
            left = left + part
        else:
            right = right + part
    for at, pan, size in ((0.95, -0.6, 0.6), (1.8, 0.7, 0.45), (2.9, -0.2, 0.35)):
        burst = (shaped_noise(n, heard_sr, rng, 40, 1800, slope=-2.0)
                 * decay_env(n, heard_sr, 0.004, 0.25, start=at)
                 + sweep(n, heard_sr, 60, 30, 0.2) * 0.8 * decay_env(n, heard_sr, 0.004, 0.2, start=at))
        g = (pan + 1.0) * np.pi / 4
        left = left + size * np.cos(g) * np.sqrt(2) * burst
        right = right + size * np.sin(g) * np.sqrt(2) * burst
    for side in (0, 1):
        debris = np.zeros(n)
        for _ in range(60):
            at = int(heard_sr * rng.uniform(0.2, 4.5))
            length = int(heard_sr * rng.uniform(0.003, 0.012))
            grain = rng.standard_normal(length) * np.hanning(length)
            place(debris, grain * rng.uniform(0.2, 1.0) * np.exp(-at / (2.0 * heard_sr)), at, False)
        debris = convolve(debris, resonator_bank(heard_sr, [(700, 0.01, 1.0), (1500, 0.006, 0.6),
                                                            (2300, 0.004, 0.4)], 300))
        debris = 0.15 * debris / np.max(np.abs(debris))
        if side == 0:
            left = left + debris
        else:
            right = right + debris
    x = np.stack([left, right], axis=1)
    x = soft_clip(x / np.max(np.abs(x)), 1.8)
    x = np.stack([highpass_dc(x[:, c], heard_sr, cutoff=15.0) for c in (0, 1)], axis=1)
    x = np.stack([fade_out(x[:, c], heard_sr, 0.8) for c in (0, 1)], axis=1)
    return 11025, normalise(x, 0.89)


def teletype():
    """The score ticker's teletype: type bars striking a dozen times a
    second with the selector clicking before each strike and the carriage
    ticking after it, over the machine's motor hum."""
    sr, n = 22050, 38587
    rng = np.random.default_rng(1110)
    x = np.zeros(n)
    strikes = 21
    gaps = {6, 15}  # word spaces: the carriage moves, no type bar falls
    length = int(0.09 * sr)
    t = times(length, sr)
    for k in range(strikes):
        at = k * n // strikes + int(rng.integers(-60, 61))
        # Selector magnets: four small clicks over the 30 ms before the strike.
        for c in range(4):
            click_at = at - int(sr * (0.030 - 0.007 * c)) + int(rng.integers(-20, 21))
            click = shaped_noise(64, sr, rng, 3000, 8000) * np.exp(-np.arange(64) / 10.0)
            place(x, 0.12 * click, click_at, circular=True)
        if k not in gaps:
            s = 1.0 + 0.05 * rng.standard_normal()
            modes = [(1900 * s, 0.016, 1.0), (3150 * s, 0.010, 0.7), (4700 * s, 0.006, 0.45),
                     (880 * s, 0.020, 0.5), (6400 * s, 0.003, 0.3)]
            kernel = resonator_bank(sr, modes, length)
            hit = rng.standard_normal(40) * np.hanning(40)
            strike = convolve(np.concatenate([hit, np.zeros(length - 40)]), kernel)
            strike /= np.max(np.abs(strike))
            thunk = np.sin(TAU * 170 * t) * np.exp(-t / 0.012)
            place(x, rng.uniform(0.75, 1.0) * (strike + 0.35 * thunk), at, circular=True)
        tick = shaped_noise(48, sr, rng, 2000, 6000) * np.exp(-np.arange(48) / 8.0)
        place(x, 0.15 * tick, at + int(0.035 * sr), circular=True)
    x /= np.max(np.abs(x))
    base = 105  # cycles per loop: 60 Hz
    hum = harmonic_loop(n, base, [0.4, 1.0, 0.3, 0.5, 0.15, 0.2],
                        phases=rng.uniform(0, TAU, 6))
    rumble = shaped_noise(n, sr, rng, 150, 900)
    x = x + 0.05 * hum / np.max(np.abs(hum)) + 0.03 * rumble / np.max(np.abs(rumble))
    x = highpass_dc(x, sr, circular=True)
    return sr, normalise(x, 0.85)


# --- files ----------------------------------------------------------------

def pcm_bytes(x, bits, rng):
    if bits == 16:
        v = np.clip(np.round(x * 32767.0), -32768, 32767).astype('<i2')
        return v.tobytes()
    # 8-bit: unsigned around 128, with a little triangular dither so quiet
    # tails fade into noise rather than into steps.
    dither = rng.uniform(-0.5, 0.5, x.shape) + rng.uniform(-0.5, 0.5, x.shape)
    v = np.clip(np.round(x * 127.0 + dither) + 128, 0, 255).astype(np.uint8)
    return v.tobytes()


def write_wav(path, sr, x, bits, extra=b''):
    channels = 1 if x.ndim == 1 else x.shape[1]
    data = pcm_bytes(x, bits, np.random.default_rng(7))
    block = channels * bits // 8
    fmt = struct.pack('<HHIIHH', 1, channels, sr, sr * block, block, bits)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt
    body += b'data' + struct.pack('<I', len(data)) + data
    if len(data) % 2:
        body += b'\0'
    body += extra
    Path(path).write_bytes(b'RIFF' + struct.pack('<I', len(body)) + body)


def info_chunk(text, payload_size):
    """A LIST/INFO chunk naming the software, padded to `payload_size`."""
    inner = payload_size - 4 - 8
    name = text.encode('ascii')[:inner - 1].ljust(inner, b'\0')
    return b'LIST' + struct.pack('<I', payload_size) + b'INFO' + b'ISFT' + struct.pack('<I', inner) + name


# name, maker, bits, sample frames; rates and channel counts come from the makers.
SOUNDS = [
    ('RadialTwo+.wav', radial_engine, 16, 88200),
    ('MachineG.wav', machine_gun, 16, 1981),
    ('Pop.wav', hit_pop, 16, 647),
    ('Explode.wav', explosion, 8, 6334),
    ('Gun50cal.wav', flak_gun, 8, 3272),
    ('PlaneCrash.wav', plane_crash, 16, 44101),
    ('MotorG.wav', gear_motor, 8, 22052),
    ('MotorF.wav', flap_motor, 8, 33078),
    ('ExploShip.wav', ship_explosion, 16, 44100),
    ('Teletype2.wav', teletype, 16, 38587),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, maker, bits, frames in SOUNDS:
        sr, x = maker()
        assert len(x) == frames, (name, len(x))
        # Explode.wav carries a metadata chunk after its samples, 74 bytes in all.
        extra = info_chunk('Brezlin sound generator', 66) if name == 'Explode.wav' else b''
        write_wav(out / name, sr, x, bits, extra)
        print(f'{name}: {sr} Hz, {bits}-bit, {1 if x.ndim == 1 else 2} ch, {frames} frames')


if __name__ == '__main__':
    main()
