#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/<target>/: real frames, replies and files as units,
adapters and users produce them. Run from anywhere; the files are committed."""
import os
import re
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def put(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode('utf-8')
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def h(text):
    return bytes.fromhex(text)


def kline_frame(payload, source=0x10, long=False):
    """An answer as the unit sends it: header, payload, checksum."""
    if long or len(payload) > 63:
        head = bytes([0x80, 0xF1, source, len(payload)])
    else:
        head = bytes([0x80 + len(payload), 0xF1, source])
    body = head + payload
    return body + bytes([sum(body) & 0xFF])


# Engine answers (payloads): live records, ADC, passport, trouble codes, service answers.
LIVE_JANUARY = h('61010F0302410000000078801A2E51282C8314B4A0329600B40308022C01E001500300050112AB')
LIVE_LONG = h('6101') + bytes(range(2, 2 + 90))
LIVE_M797 = h('610103A0B458BE2810140064F0100C802840012C50231900800060800010004000800064000A0001000201000004010703E80AF303E825C00020008000FFC0EE819005506019CE80C000')
# The ME17.9.7 family: live data (idle at 800 rpm), misfire and knock records; the GAZ unit's one record.
ME1797_RECORDS = [
    h('61010302B80C8020F001F402004000040000968064' '50C8800040FF384000F04003E85C8000E000FC50C0'
      '00012C0800F80074BF15A501E1000A12AB') + bytes(1),
    h('6102') + bytes(16) + h('01000000FFFFFFFF00F00000800000000007010000000002FFFFD50A0005000000001234'),
    h('6107') + bytes(16) + h('FFFF80000000333304FF00011428'),
]
LIVE_ME1797_GAZ = h('61010C800C80FF3800B85A5C40F810140C0FA000960064190001') + bytes(range(26, 117))
# Mikas 11 and 12: the main record at idle (850 rpm on a set point of 850), the additional record of the
# electric throttle units, the misfire record, and a main record cut short.
def mikas11_records():
    main = bytearray(64)
    main[0:2] = h('6107')
    main[2:4] = main[37:39] = struct.pack('<H', 1700)
    main[22:24] = struct.pack('<H', 160)
    main[30:35] = bytes([1, 1, 1, 0, 1])
    main[39:41] = h('F0FF')
    main[52:57] = h('0114001600')
    main[60:64] = h('1A2B0200')
    extra = h('610805010004000200020A00001000') + bytes(range(0x40, 0x4F))
    misfire = h('6104') + h('00000004') * 4 + bytes([1, 2, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0]) + bytes(range(1, 41))
    return [bytes(main), extra, misfire, bytes(main[:20]), h('6101') + bytes(main[2:])]


MIKAS11_RECORDS = mikas11_records()
PAYLOADS = [
    LIVE_JANUARY,
    LIVE_LONG,
    h('6103') + bytes([0x19, 0x5A, 0x8C, 0x9A, 0x40, 0x33]),
    h('6102') + bytes(range(0x10, 0x40)),
    h('6107') + bytes(range(0x40, 0x70)),
    h('5A80') + b'LADA 21124'.ljust(19, b'\0') + b'2112-1411020-71'.ljust(16, b'\0') + b'2112141102' +
    b'J5V05L19'.ljust(10, b'\0') + b'1.6L 16V MPI'.ljust(15, b'\0') + b'1411020' + b'12.05.2004' + b'J5V05L19',
    h('5A80') + bytes(range(0xC0, 0x100)) + bytes(range(0x80, 0xC0)),   # Windows-1251 letters and signs
    h('61A1') + b'0123456',
    h('61A3') + b'05.06.2005',
    h('5802010260050020'),
    h('5800'),
    h('58FF') + bytes(range(0, 60)),
    h('54FF00'), h('5101'), h('5190'), h('7F2112'), h('7F2178'), h('7F2735'), h('7F1A31'),
    h('C1EF8F'), h('7E'), h('7E00'), h('C2'), h('5081'), h('5085'), h('6701A1B2C3D4'), h('6702'), h('6701'),
    h('C303'), h('C302'), h('7B06'), h('7B07'), h('71'), h('7101'), h('7102'),
    h('70060601'), h('70070700'), h('700401'), h('703100'), h('70410A'), h('7061FF'),
    h('6300112233445566778899AABBCCDDEEFF'), h('63'), h('61'), h('6180'), h('61FF'), h('5A'), h('5A81') + b'X' * 30,
    LIVE_M797,
    h('61E0') + bytes(range(0x20, 0x57)), h('61F0') + bytes(range(0x01, 0x7E)), h('7130'),
]


def value_words():
    """The words the number reader takes for states, as the program spells them."""
    src = open(os.path.join(ROOT, 'platform', 'NumberText.cpp'), encoding='utf-8').read()
    return re.findall(r'\{"([^"]*)", [01]\}', src)


def number_reader():
    words = value_words()
    texts = ['12,8', '1279,98046875', '-0,5', '3,9321E5', '1E-05', '1,5E20', '0,0696', '156,25', '+7', '-0',
             '0.125', '99999,6', '255', '65535', '4294967295', '-128', '2,675', '1e308', '1e-320',
             '123456789012345678901234567890', '0,00000000001', '5.5e-3', ' 12', '12,', 'E5']
    for i, t in enumerate(words + texts):
        put('number_reader', 'seed%02d' % i, t)


def option_file():
    def image(v):
        return b''.join(struct.pack('<B', x) if i == 13 else struct.pack('<i', x) for i, x in enumerate(v))
    default = [0, 0, 1, 200, 55, 25, 0, 0, 1, 3, 1, 0, 1, 0, 0, 300, 1, 0]
    custom = [3, 0, 2, 500, 100, 30, 1, 1, 0, 5, 0, 7, 2, 1, 42, 6000, 0, 1]
    bad = [-1, 5, 11, 99, 54, 150, 2, -1, 7, 0, 3, 100, 4, 9, 70, 299, 2, -5]
    for name, data in [('default', image(default)), ('custom', image(custom)), ('out_of_range', image(bad)),
                       ('short', image(custom)[:10]), ('cut_field', image(custom)[:54]),
                       ('long', image(custom) + b'\x01\x02'), ('empty', b'')]:
        put('option_file', name + '.cfg', data)


def comports():
    put('comports', 'simulator.cfg', 'COM1=/tmp/quillmar-sim-1000\n')
    put('comports', 'several.cfg', '# USB adapters\nCOM1=/dev/ttyUSB3\n'
        'COM2 = /dev/serial/by-id/usb-FTDI_FT232R-if00-port0  # K-Line\ncom17=/dev/ttyACM1\nCOM99=/dev/rfcomm0\n')
    put('comports', 'crlf_bom.cfg', '\ufeffCOM3=/dev/ttyS4\r\nCOM4=/dev/ttyUSB1\r\n')
    put('comports', 'bad_lines.cfg', 'COM0=/dev/ttyUSB0\nCOM100=/dev/x\nLPT1=/dev/lp0\nCOM5=\nCOM6=dev/ttyUSB6\n'
        'nothing here\nCOM7=/dev/ttyUSB7\n')


def cp1251():
    put('cp1251', 'all_bytes', bytes(range(256)))
    put('cp1251', 'passport', PAYLOADS[5][2:])
    put('cp1251', 'utf8_words', ' '.join(value_words()) + ' \u2116 \u20ac \u2122 \u00a0')
    put('cp1251', 'broken_utf8', b'\xd0\xd0\x9f\xe2\x82\xed\xa0\x80\xf4\x90\x80\x80\xc0\xaf')


def kline_answer():
    for i, p in enumerate(PAYLOADS):
        put('kline_answer', 'frame%02d' % i, kline_frame(p, 0x11 if i % 5 == 0 else 0x10))
    put('kline_answer', 'long_header', kline_frame(h('7E'), long=True))
    put('kline_answer', 'pending_then_answer', kline_frame(h('7F2178')) * 3 + kline_frame(LIVE_JANUARY))
    put('kline_answer', 'cut', kline_frame(LIVE_LONG)[:40])
    put('kline_answer', 'no_frame', h('7C F1 10 61 01 00'))
    put('kline_answer', 'zeros', bytes(8))
    put('kline_answer', 'format_c0', h('C0F1107E00'))


def kline_collect():
    """Each read: a control byte (0 silence, FF error, FE stop, else 1..32 bytes that follow)."""
    def pieces(data, sizes):
        out, i, k = b'', 0, 0
        while i < len(data):
            n = sizes[k % len(sizes)]
            out += bytes([n - 1]) + data[i:i + n]
            i += n
            k += 1
        return out
    live = kline_frame(LIVE_JANUARY)
    pending = kline_frame(h('7F2178'))
    scripts = {
        'whole': pieces(live, [32]),
        'bytewise': pieces(live, [1]),
        'split': pieces(live, [3, 5, 2, 7]),
        'long_frame': pieces(kline_frame(LIVE_LONG), [32, 17]),
        'pending_once': pieces(pending, [7]) + b'\x00' + pieces(live, [9]),
        'pending_with_answer': pieces(pending + live, [11, 4]),
        'pending_four': pieces(pending * 4 + live, [7]),
        'pending_silent': pieces(pending, [7]) + b'\x00\x00',
        'no_frame': pieces(h('7C F1 10 61 01 00 00 00'), [2]) + b'\x00',
        'cut_by_error': pieces(live[:10], [4]) + b'\xff',
        'stopped': pieces(pending, [7]) + b'\xfe',
        'start_comm': pieces(kline_frame(h('C1EF8F')), [2]),
        'garbage_fill': pieces(bytes(range(1, 0x7C)) * 5, [32]),
    }
    # Bit 0 of the first byte chooses the read method: 0 normal, 1 by the length byte.
    for name, script in scripts.items():
        put('kline_collect', name, b'\x00' + script)
        put('kline_collect', 'length_' + name, b'\x01' + script)


def research_input():
    """Address, request and step as typed (two-byte length and text each), then the frame received."""
    def field(t):
        b = t.encode('utf-8')
        return struct.pack('<H', len(b)) + b

    cases = [('10', '81 10 F1 81', '', kline_frame(h('C1EF8F'))),
             ('10', '82 10 F1 21 01', '5', kline_frame(LIVE_JANUARY)),
             ('7E', '83 7E F1 1A 80 00', '25', kline_frame(PAYLOADS[5])),
             ('1', '81 10 F1 3E', '', b''),
             ('10', '00' * 30, '', b''),
             ('10', '81 10 F1 3E', '26', h('80F110')),
             ('10', '81 10 F1 3E', 'x', h('C0'))]
    for i, (a, r, s, frame) in enumerate(cases):
        put('research_input', 'job%d' % i, field(a) + field(r) + field(s) + struct.pack('<H', len(frame)) + frame)


def survey_answer():
    """A survey of a car: the address asked, then the answer frame (two-byte length, bytes)."""
    def answer(probed, payload, source=None):
        frame = kline_frame(payload, probed if source is None else source)
        return bytes([probed]) + struct.pack('<H', len(frame)) + frame

    def text(t, n=None):
        b = t.encode('latin-1')
        return b if n is None else b.ljust(n, b'\0')
    kalina = [
        answer(0x10, h('C1EF8F')), answer(0x10, h('5A90') + text('VAZ-11183')),
        answer(0x10, h('5A91') + text('11183-1411020-22')), answer(0x10, h('5A97') + text('LADA KALINA')),
        answer(0x10, h('5A9A') + text('J5V07L19')), answer(0x10, h('61A0000000')),
        answer(0xC0, h('C1EF8F')), answer(0xC0, h('5A80') + text('M62R15', 7) + h('0102')),
        answer(0xC0, h('5A91') + text('2170-3870010')),
        answer(0xB1, h('5A80112200010203040 5'.replace(' ', '')) + text('21720-8121020-010') + h('00')),
        answer(0x04, h('6180') + text('56300-1R000-0004') + h('00')),
        answer(0x22, h('5A80') + text('21700-3538010') + text('ABS8.1') + h('3031') + text('#') + h('00')),
        answer(0x2C, h('61801183824010')),
    ]
    put('survey_answer', 'kalina', b''.join(kalina))
    put('survey_answer', 'mp70', answer(0x11, h('C1EF8F')) + answer(0x11, h('5A9A') + text('MP7.0 0308')))
    put('survey_answer', 'negative', answer(0x10, h('7F1A12')) + answer(0x28, h('7F2111')))
    put('survey_answer', 'cp1251', answer(0x10, h('5A97') + bytes(range(0xC0, 0xE0))))
    put('survey_answer', 'elsewhere', answer(0x10, h('C1EF8F'), source=0x33) + answer(0x10, h('00F110')))


def prd_file():
    # The name prefix of the rows the editor locks, as the program spells it.
    texts = open(os.path.join(ROOT, 'decode', 'EditorTexts.h'), encoding='utf-8').read()
    checksum = re.search(r'kChecksumPrefix = "([^"]+)"', texts).group(1)
    rows = [('1', '"Coolant temperature","70","100","80","95","85","100"'),
            ('0', '"Engine speed","","","750","850","2900","3100"'),
            ('1', '"Battery voltage","12,8","14,5","13,2","14,5","13,5","14,5"'),
            ('0', '"' + checksum + ' ROM","","","","","",""')]
    text = '7\r\n' + ''.join(f + '\r\n' + d + '\r\n' for f, d in rows)
    put('prd_file', 'saved.prd', text.encode('cp1251'))
    put('prd_file', 'saved_as_utf8.prd', text.encode('utf-8'))
    put('prd_file', 'no_such_char.prd', b'7\r\n1\r\n"\xd2\x98","1","2","3","4","5","6"\r\n')
    put('prd_file', 'plain_fields.prd', b'7\n1\nSpeed 750 850 , ,-\n0\n"Air ""mass""",1.5,2,,\n')
    put('prd_file', 'flag_without_data.prd', b'9\r\n1\r\n"A","1","2","3","4","5","6"\r\n1\r\n')
    put('prd_file', 'bad_limit.prd', b'7\r\n1\r\n"A","1-2","2","3","4","5","6"\r\n')
    put('prd_file', 'open_quote.prd', b'7\r\n1\r\n"A,"1","2"\r\n')
    put('prd_file', 'empty.prd', b'')


def value_entry():
    """Unit code, identifier, then the typed text."""
    cases = [(7, 0x41, '128'), (7, 0x70, '256'), (29, 0x42, '2559'), (7, 0x42, '2559,9'), (7, 0x31, '100'),
             (43, 0x31, '255'), (7, 0x43, '99,9'), (44, 0x43, '100'), (7, 0x61, '-0,5'), (7, 0x63, '0.49'),
             (29, 0x61, '255'), (44, 0x44, '-256'), (0, 16, '25,5'), (0, 17, '127,5'), (0, 18, '100'),
             (7, 0x41, '1e300'), (7, 0x41, '-'), (7, 0x41, ''), (7, 0x99, '5')]
    for i, (unit, ident, text) in enumerate(cases):
        put('value_entry', 'entry%02d' % i, bytes([unit, ident]) + text.encode())


def elm_reply():
    def spaced(payload):
        return ' '.join('%02X' % b for b in payload)
    replies = [
        spaced(LIVE_JANUARY) + ' \r\r>',
        spaced(h('C1EF8F')) + '\r\r>',
        '7F 21 78 \r' + spaced(LIVE_JANUARY) + ' \r\r>',
        '7F 21 78 \r7F 21 78 \r7F 21 78 \r' + spaced(h('6103195A8C9A4033')) + '\r\r>',
        'NO DATA\r\r>', 'BUS INIT: ...OK\r' + spaced(h('C1EF8F')) + '\r\r>', 'BUS INIT: ...ERROR\r\r>',
        'UNABLE TO CONNECT\r\r>', 'BUFFER FULL\r\r>', 'BUS BUSY\r\r>', 'BUS ERROR\r\r>', 'CAN ERROR\r\r>',
        'FB ERROR\r\r>', 'DATA ERROR\r\r>', '<DATA ERROR\r\r>', '<RX ERROR\r\r>', '?\r\r>', 'ACT ALERT\r\r>',
        'ACT ALLERT\r\r>', 'LP ALERT\r\r>', 'LV RESET\r\r>', 'STOPPED\r\r>', 'ERR94\r\r>', 'SEARCHING...\r41 00 BE 3E B8 11\r\r>',
        '7E8 10 14 49 02 01 58 54 41 \r7E8 21 32 31 31 32 34 30 33 \r7E8 22 30 31 32 33 34 35 36 \r\r>',
        ''.join('%02X' % (b & 0xFF) for b in range(300)) + '\r>',
        'ELM327 v1.5\r\r>', 'OK\r\r>', '61 01 0f 03 02 41 zz 1\x00 23\r>',
    ]
    for i, r in enumerate(replies):
        put('elm_reply', 'reply%02d' % i, bytes([i & 1, 0x10 if i % 3 else 0x11]) + r.encode('latin-1'))


def engine_dispatch():
    # unit code, page, memory block, key known, seven grid row counts, no limits; then each answer as
    # length (two bytes), the frame, and no page turn.
    combos = [(7, 0), (7, 1), (7, 2), (7, 3), (7, 4), (7, 5), (3, 0), (4, 1), (5, 0), (10, 0), (10, 2), (33, 0),
              (29, 0), (43, 1), (44, 0), (31, 0), (32, 1), (42, 0), (30, 3), (9, 2), (1, 0), (28, 4), (13, 0),
              (5, 1), (6, 1), (34, 0)]
    for unit, page in combos:
        dispatch_seed('unit%02d_page%d' % (unit, page), unit, page, PAYLOADS)
    # Each engine family's own records, for its codes.
    dispatch_seed('me1797_unit10_page0', 10, 0, ME1797_RECORDS)
    dispatch_seed('me1797_unit28_page4', 28, 4, ME1797_RECORDS)
    dispatch_seed('me1797gaz_unit33_page4', 33, 4, [LIVE_ME1797_GAZ, LIVE_ME1797_GAZ[:60]])
    for unit, page in [(30, 0), (31, 4), (32, 1), (42, 0)]:
        dispatch_seed('mikas11_unit%02d_page%d' % (unit, page), unit, page, MIKAS11_RECORDS)


def dispatch_seed(name, unit, page, payloads):
    head = bytes([unit, page, 0, 1, 20, 20, 20, 20, 20, 20, 20, 0])
    body = b''
    for p in payloads:
        frame = kline_frame(p, 0x11 if unit in (3, 4) else 0x10)
        body += struct.pack('<H', len(frame)) + frame + b'\0'
    put('engine_dispatch', name, head + body)


def mp70_dispatch():
    # The MP7.0 answers of a diagnosis: memory reads by block, live records of both units, routine answers.
    # The third header byte is the memory block (low half) and the chosen actuator (high half).
    e2 = h('6101') + bytes(range(0x10, 0x34))
    e3 = h('6101') + bytes(range(0x30, 0x83))
    answers = [h('6391'), h('6300'), h('63FF1122'), e2, e3, h('7117'), h('7146'), h('7170'), h('7217'), h('72'),
               h('711100'), h('6101') + bytes(20)]
    for unit, page, block in [(3, 0, 0x16), (4, 1, 0x88), (4, 0, 0x57), (3, 1, 0x27), (4, 4, 0x0D)]:
        head = bytes([unit, page, block, 0, 8, 0, 0, 8, 0, 0, 0, 0])
        body = b''
        for p in answers:
            frame = kline_frame(p, 0x11)
            body += struct.pack('<H', len(frame)) + frame + b'\0'
        put('engine_dispatch', 'mp70_unit%02d_page%d_%02x' % (unit, page, block), head + body)


def family_decoders():
    units = [7, 3, 5, 10, 33, 29, 31, 42, 44, 9, 1, 28, 13, 14, 17, 35]
    for i, p in enumerate(PAYLOADS):
        put('family_decoders', 'answer%02d' % i, bytes([units[i % len(units)]]) + p)
    put('family_decoders', 'service_records', bytes([7]) + h('6105') + bytes(range(0x30, 0x80)))
    put('family_decoders', 'adc_e2', bytes([31]) + h('61E2') + bytes(range(0x20, 0x60)))
    put('family_decoders', 'codes_cut', bytes([29]) + h('580501020260'))


def acu3_decoders():
    status = h('618A') + bytes([0, 1, 0x10, 0x10, 0x10, 0, 0, 3, 0x10] + [0] * 4 + [0x0F, 0x10, 0, 0x10, 0, 0x10, 2, 0,
                                                                            0x0F, 0, 0x03])
    answers = {'status': status, 'ohms': h('61851E1D0EFF'), 'passport': h('6180118382401007') + b'ALV' + bytes(range(1, 16)),
               'records': h('61C1') + b'060712345' + h('DEADBEEF12345678') + b'03', 'date': h('61B0311299'),
               'vin': h('6181') + b'XTA21180080123456' + h('0000'), 'codes': h('5702904200') + h('90B600'),
               'codes_cut': h('570590B100'), 'no_codes': h('5700'), 'unknown': h('5701910100'), 'refused': h('7F3B22')}
    for name, payload in answers.items():
        put('acu3_decoders', name, bytes([0]) + payload)
    put('acu3_decoders', 'input', bytes([1]) + b'ABCDEFGH123456789\x0005\x0011\x0007\x0001\x0002\x0008')
    put('acu3_decoders', 'input_bad', bytes([1]) + b'ABCDEFGHIO\x003\x0013\x00\x00\x00\x00')


def buso_decoders():
    def answer(page, payload):
        return bytes([page]) + struct.pack('<H', len(payload)) + payload
    status = h('61260000B549307B804A')
    answers = {
        'status': answer(0, status),
        'faults_then_codes': answer(1, h('61268081004800000000')) + answer(1, h('530195039501')),
        'no_codes': answer(1, h('5300')),
        'unknown_code': answer(1, h('53011234')),
        'count_past_records': answer(1, h('53059506')),
        'identification': answer(0, h('5A') + b'B50213R'),
        'writes': answer(0, h('7134')) + answer(0, h('7130')) + answer(0, h('7F3122')),
    }
    for name, data in answers.items():
        put('buso_decoders', name, data)


def aps_decoders():
    answers = {'code': h('61535A'), 'key': h('615406ABCD01020304'), 'keys_learned': h('615503'),
               'red_key': h('617011223344'), 'maker': h('619320040615'), 'state': h('612305'),
               'codes': h('580400818080'), 'codes_all': h('5804008102888101'), 'no_codes': h('58000000000000'),
               'learning': h('58000000000080'), 'input': h('70650101'), 'input_unknown': h('70650102'),
               'output': h('70520601'), 'refused': h('7F1812')}
    for name, payload in answers.items():
        put('aps_decoders', name, bytes([0]) + payload)
    aps61 = {'black_key': (0xC0, '617110203040'), 'door_key': (0xA1, '6174FFFFFFFF'), 'other_key': (0xA0, '617101020304'),
             'serial': (0xC0, '61940012D687'), 'stat1': (0xC0, '612300210020'), 'stat_all': (0xC0, '6123C1FFFFFFFFFF'),
             'no_errors': (0xC0, '6123000000000000'), 'test': (0xC0, '7157')}
    for name, (source, payload) in aps61.items():
        put('aps_decoders', 'aps61_' + name, bytes([source]) + h(payload))


def epnorma_decoders():
    answers = {'parameters': h('6130090200017B96283C'), 'security': h('61350281051E02'),
               'inputs': h('7110790311A0'), 'radio': h('7111000000E0'), 'identification': h('5A80') + b'1118-37',
               'identification_empty': h('5A80003131'), 'codes': h('580290159009'), 'codes_cut': h('58059008901490'),
               'no_codes': h('5800'), 'written': h('7B31'), 'refused': h('7F3B22'), 'short': h('6130')}
    for name, payload in answers.items():
        put('epnorma_decoders', name, payload)


def eplux_decoders():
    """Byte 0: the sender (0 status unit 0xC0, 1 controller 0xA0, 2 door module 0xA1); byte 1: the page."""
    answers = {'status_parameters': (0, 0, '612644220244 2181'), 'status_configuration': (0, 1, '612644320244 2181'),
               'inputs': (1, 1, '61342E400984'), 'supply': (1, 0, '61342E400984'), 'drives': (1, 0, '613300001E80'),
               'zones': (1, 0, '613590210378'), 'option_set': (2, 1, '613055'), 'option_odd': (2, 1, '613001'),
               'lin': (2, 2, '61230C'), 'codes': (1, 2, '530291579158'), 'door_codes': (2, 2, '53019252'),
               'codes_cut': (1, 2, '5305914000'), 'no_codes': (2, 2, '5300'), 'software': (1, 2, '5A80012F'),
               'written': (0, 1, '7B31'), 'refused': (0, 1, '7F3B22'), 'other_source': (3, 1, '7B31')}
    for name, (source, page, payload) in answers.items():
        put('eplux_decoders', name, bytes([source, page]) + h(payload.replace(' ', '')))


def epp_decoders():
    answers = {'status': h('6101810C435D4135A5C302087502030D64024A50'), 'status_lux': h('610101C0000000000000000D'),
               'status_short': h('610101'), 'identification': h('5A80') + b'XTA21703080123456\0\021703-6512010-00',
               'door_module': h('5AE0') + b'DM01', 'codes': h('530280018052'), 'codes_unknown': h('5301800A'),
               'codes_cut': h('5303804580'), 'no_codes': h('5300'), 'written': h('7104'), 'lifter': h('7101'),
               'refused': h('7F3122'), 'write_refused': h('7F3B22'), 'extra': h('61A000010203')}
    for name, payload in answers.items():
        put('epp_decoders', name, payload)


def emur_decoders():
    """The first byte picks the unit: even the Mando unit; the payload follows."""
    mando = {'status': h('61C2788014853214'), 'status_short': h('61C278'),
             'identification': h('6180') + b'56300-1R000-0004' + b'\0MDO5630EPS01V04',
             'identification_rom': h('6190') + b'ROM-56300-1R000\0\0', 'codes': h('530256210056440007'),
             'codes_cut': h('5305565500562200'), 'no_codes': h('5300'), 'refused': h('7F1412')}
    for name, payload in mando.items():
        put('emur_decoders', 'mando_' + name, bytes([0]) + payload)
    status = bytearray(33)
    status[0:2] = h('6101')
    status[2:7] = h('2803200230')
    status[9:19] = h('0384012C012C012C00F0')
    status[23:33] = h('00280200007F01AB1234CD')[:10]
    layout2 = bytes(status[:7]) + b'\x0a' + bytes(status[8:])
    emur = {'layout0': h('6101FFD8096017') + bytes(range(7, 32)), 'layout1': bytes(status), 'layout2': layout2,
            'status_other': h('61010102'), 'passport': h('5A80') + b'21700-3450010-01\0' * 2 + b'K1EPS-01V 02.1570515',
            'codes': h('5802501120509920'), 'codes_cut': h('5809501200'), 'no_codes': h('5800'), 'refused': h('7F1812')}
    for name, payload in emur.items():
        put('emur_decoders', 'emur_' + name, bytes([1]) + payload)


def climate_decoders():
    """The first byte picks the unit code: 0-3 codes 20-23, 4 no climate unit; the payload follows, or with
    bit 7 set three calibration entries separated by zero bytes."""
    statuses = {0: h('610135403201640382C800AB'), 1: h('610149004A0250026801E0052C01'),
                2: h('61010980B80B2003000000000D032C0107048AD2001E00520304A00F2C01B0048403032C015A7864'),
                3: h('6101018100000000320009020000060300D20037000054000000000000022CF4013C0000C8002C01')}
    for code, record in statuses.items():
        put('climate_decoders', 'status%d' % (20 + code), bytes([code]) + record)
    put('climate_decoders', 'status_short', bytes([2]) + h('610109800000'))
    put('climate_decoders', 'status_other', bytes([4]) + h('610135403201'))
    for name, code, answer in (('fan', 3, '700A0103'), ('fan_off', 3, '700A0100'), ('voltage', 2, '7010017B'),
                               ('shaft', 2, '701101FF'), ('motor', 0, '70020102'), ('echo', 2, '70100607')):
        put('climate_decoders', 'state_' + name, bytes([code]) + h(answer))
    for name, code, answer in (('passport', 0, h('5A80214000000000000000') + b'2170-8128020\0'),
                               ('passport_b5', 0, h('5A800202B5120607ABCD') + b'0001234567'),
                               ('codes', 2, h('58029325009999 00'.replace(' ', ''))), ('no_codes', 1, h('5800')),
                               ('codes_cut', 3, h('58059413009860')), ('calibration', 0, h('6105641 0FE'.replace(' ', ''))),
                               ('calibration22', 2, h('6105050AFF')), ('write_done', 0, h('7B05'))):
        put('climate_decoders', name, bytes([code]) + answer)
    put('climate_decoders', 'entry20', bytes([0x80]) + b'10\0-16\x003')
    put('climate_decoders', 'entry22', bytes([0x82]) + b'2\x000,21\0-1')
    put('climate_decoders', 'entry_bad', bytes([0x81]) + b'125,5\0x\0')


def abs_decoders():
    """The first byte picks the unit code in bits 0-4: 0-5 codes 35, 36, 37, 38, 39, 41, 6 no ABS unit; bits 5-6
    the procedure dialog open (0 none, 1 bleeding, 2 filling) and the payload follows; 3 a procedure's step,
    stage, result and typed pause follow; with bit 7 set the output item, on/off, coding choice and speed
    limitation follow."""
    ident = h('5A80') + b'21700-35380' + b'10' + b'ABS8.1' + h('3031230004') + b'P0123' + b'V2.3.004' + h('05')
    live53 = h('6101024035E0480 0A000 0320 0190 0000 0000 0305811BE4 64C5 0032 0960 800A04'.replace(' ', ''))
    for name, code, answer in (('session', 0, h('5083')), ('refused', 0, h('7F1022')), ('written', 0, h('7B68')),
                               ('tyre', 0, h('61013B')), ('tyre_bad', 0, h('610100')), ('variant', 1, h('61AA03')),
                               ('limit', 2, h('6168FF')), ('fill', 0, h('61BF55')), ('speeds', 4, h('6102') + bytes(range(1, 12))),
                               ('voltage', 0, h('6103B000')), ('valves', 4, h('61040081C0')),
                               ('controllers', 4, h('61C00101')), ('live53', 3, live53), ('live53_short', 3, h('610105')),
                               ('ident', 0, ident), ('ident_gaz', 1, ident), ('codes', 3, h('580240 35E0 4800A0'.replace(' ', ''))),
                               ('codes_cut', 0, h('5805403520 41')), ('no_codes', 4, h('5800')), ('other', 6, h('610200'))):
        put('abs_decoders', name, bytes([code]) + answer)
    for name, code, request in (('output_on', 4, h('0A01')), ('output_off', 1, h('0C000201')),
                                ('write35', 0, h('000000 01'.replace(' ', ''))), ('write_none', 2, h('0000FF00'))):
        put('abs_decoders', name, bytes([0x80 | code]) + request)
    for name, code, answer in (('routine_done', 0x20, h('73FB0202')), ('routine_failed', 0x44, h('73FB0108')),
                               ('routine_refused', 0x20, h('7F3122')), ('result_refused', 0x40, h('7F3312')),
                               ('fill_valves', 0x40, h('610400AAC0')), ('fill_valves_short', 0x44, h('6104'))):
        put('abs_decoders', name, bytes([code]) + answer)
    for name, code, step in (('bleed_step', 0x64, h('010305030402') + b'15'), ('fill_step', 0x60, h('00030F000108') + b'151'),
                             ('fill_pause_bad', 0x61, h('00FF0000FF04') + b'-1'),
                             ('pause_minus_zero', 0x61, h('00FF0000FF04') + b'-0'),
                             ('stage_past_four', 0x64, h('010305040502'))):
        put('abs_decoders', name, bytes([code]) + step)


def seedkey_file():
    put('seedkey_file', 'simulator.cfg', '# unit code, access code, algorithm\n31 0123456789ABCDEF test-xor\n'
        '32 FEDCBA9876543210 test-xor\n')
    put('seedkey_file', 'crlf_tabs.cfg', '31\t0123456789abcdef\ttest-xor\r\n32 0000000000000000 test-xor # zero\r\n')
    put('seedkey_file', 'malformed.cfg', '33 0123456789ABCDEF test-xor\n31 0123456789ABCDE test-xor\n'
        '31 0123456789ABCDEG test-xor\n32 FEDCBA9876543210 other\n31 0123456789ABCDEF test-xor extra\n')


def engine_ini():
    saved = (
        '[Form]\nHeight=600\nLeft=120\nPixelsPerInch=96\nTop=40\nWidth=900\nWindowState=0\n\n'
        '[GraphPage]\nComboBox5.ItemIndex=9\nComboBox6.ItemIndex=2\n\n'
        '[ListPage]\nComboBox1.ItemIndex=0\nComboBox2.ItemIndex=3\nComboBox3.ItemIndex=1\n'
        'ComboBox4.ItemIndex=9\nGHeight_label.Caption="0,0,1,2,0,0,0,0,:1,1,1,1,2,2,2,2,:"\n\n'
        '[PageControl2]\nActivePage=1\nTabIndex=1\n\n'
        '[ToolBar1]\nComboList10.Caption="5,0,3,7,12,40,"\nComboList9.Caption="3,1,2,4,"\n')
    put('engine_ini', 'saved.ini', bytes([40]) + saved.encode())
    put('engine_ini', 'maximised.ini', bytes([97]) + b'[Form]\nWindowState=2\n[PageControl2]\nTabIndex=5\n')
    edited = (
        '[Form]\nHeight=-5\nLeft=99999\nTop=-99999\nWidth=2147483647\nWindowState=7\n'
        '[ListPage]\nComboBox4.ItemIndex=-1\nGHeight_label.Caption="9,-1,3,:"\n'
        '[ToolBar1]\nComboList10.Caption="250,1,1,1,300,-4,x,"\nComboList9.Caption="20,1,2,3,4,5,6,7,8,9,10,"\n')
    put('engine_ini', 'edited.ini', bytes([12]) + edited.encode())
    put('engine_ini', 'not_ini.ini', bytes([0]) + b'\x00\xff[[[=\n=\n')


for make in (number_reader, option_file, comports, cp1251, kline_answer, kline_collect, research_input,
             survey_answer, elm_reply, prd_file, value_entry, engine_dispatch, mp70_dispatch, family_decoders,
             seedkey_file, engine_ini, acu3_decoders, epnorma_decoders, eplux_decoders, epp_decoders,
             climate_decoders, aps_decoders, buso_decoders, emur_decoders, abs_decoders):
    make()
