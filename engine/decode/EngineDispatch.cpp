#include "engine/decode/EngineDispatch.h"

#include "engine/decode/JanuaryDecoder.h"
#include "engine/decode/MisfireRecord.h"

void registerCommonDecoders(AnswerDispatch&)
{
}

const AnswerDispatch& engineDispatch()
{
    static const AnswerDispatch dispatch = [] {
        AnswerDispatch d;
        registerCommonDecoders(d);
        JanuaryDecoder::registerIn(d);
        MisfireRecord::registerIn(d);
        return d;
    }();
    return dispatch;
}
