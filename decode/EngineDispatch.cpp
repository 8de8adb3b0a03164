/*
 * Builds the table that links answer rows to decoder functions and hands it out read-only. The
 * first engineDispatch call fills it, shared decoders first and then the unit families, and later
 * calls return the same object.
 */
#include "decode/EngineDispatch.h"

#include "decode/CommonDecoders.h"
#include "decode/JanuaryDecoder.h"
#include "decode/M797Decoder.h"
#include "decode/ME1797Decoder.h"
#include "decode/ME1797GazDecoder.h"
#include "decode/MP70Decoder.h"
#include "decode/Mikas10Decoder.h"
#include "decode/Mikas11Decoder.h"
#include "decode/MisfireRecord.h"

void registerCommonDecoders(AnswerDispatch& dispatch)
{
    // Both ADC rows share one decoder, as do identification and passport below, so changing either
    // function affects two kinds of answer.
    dispatch.setDecoder(AnswerDispatch::RowAdcMikas10, CommonDecoders::adcCodes);
    dispatch.setDecoder(AnswerDispatch::RowAdc, CommonDecoders::adcCodes);
    dispatch.setDecoder(AnswerDispatch::RowServiceRecords, CommonDecoders::serviceRecords);
    dispatch.setDecoder(AnswerDispatch::RowTroubleCodes, CommonDecoders::troubleCodes);
    dispatch.setDecoder(AnswerDispatch::RowIdentification, CommonDecoders::passport);
    dispatch.setDecoder(AnswerDispatch::RowPassport, CommonDecoders::passport);
}

const AnswerDispatch& engineDispatch()
{
    // The static is initialised once, even if several threads make the first call together.
    static const AnswerDispatch dispatch = [] {
        AnswerDispatch d;
        registerCommonDecoders(d);
        JanuaryDecoder::registerIn(d);
        MP70Decoder::registerIn(d);
        M797Decoder::registerIn(d);
        ME1797Decoder::registerIn(d);
        ME1797GazDecoder::registerIn(d);
        MisfireRecord::registerIn(d);
        Mikas10Decoder::registerIn(d);
        Mikas11Decoder::registerIn(d);
        return d;
    }();
    return dispatch;
}
