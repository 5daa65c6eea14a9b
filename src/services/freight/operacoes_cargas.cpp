// The operations' data table of ICargas, expanded from operacoes_cargas.h: per operation its
// parameters as type words with their nillable marks, and its result wrapper.

#include "services/freight/catalogo.h"

namespace tavro::services::freight {

using soap::Operacao;
using soap::ParamDir;
using soap::Parametro;

namespace {

// Pastes the kind onto the prefix to pick one of the macros below. The empty u"" joins the
// stringized name, so protocolo becomes the UTF-16 literal u"protocolo".
#define TAVRO_ICARGAS_PARAM(kind, nome, ...) TAVRO_ICARGAS_PARAM_##kind(u"" #nome __VA_OPT__(, ) __VA_ARGS__)
#define TAVRO_ICARGAS_PARAM_Texto(n) \
    Parametro \
    { \
        n, u"string", nullptr, ParamDir::In, nullptr, Nil \
    }
#define TAVRO_ICARGAS_PARAM_Inteiro(n) \
    Parametro \
    { \
        n, u"int" \
    }
#define TAVRO_ICARGAS_PARAM_Logico(n) \
    Parametro \
    { \
        n, u"boolean" \
    }
#define TAVRO_ICARGAS_PARAM_LogicoNil(n) \
    Parametro \
    { \
        n, u"boolean", nullptr, ParamDir::In, nullptr, Nil \
    }
#define TAVRO_ICARGAS_PARAM_Decimal(n) \
    Parametro \
    { \
        n, u"decimal" \
    }
#define TAVRO_ICARGAS_PARAM_DecimalNil(n) \
    Parametro \
    { \
        n, u"decimal", nullptr, ParamDir::In, nullptr, Nil \
    }
#define TAVRO_ICARGAS_PARAM_Enumeracao(n, tipo, ns) \
    Parametro \
    { \
        n, tipo, ns \
    }
#define TAVRO_ICARGAS_PARAM_Registro(n, tipo, ns) \
    Parametro \
    { \
        n, tipo, ns, ParamDir::In, nullptr, Nil \
    }
// The word serves twice, as element type and as item name: ProtocoloCargas is an array of int with
// items named int.
#define TAVRO_ICARGAS_PARAM_Lista(n, tipo, ns) \
    Parametro \
    { \
        n, tipo, ns, ParamDir::In, tipo, Nil \
    }

// Declares one array per operation, named after it. An operation without parameters, such as No.
// 20, gets none, since an empty array could not be declared; its row then holds an empty span.
#define TAVRO_ICARGAS_PARAMETROS(no, nome, resultado, ...) \
    __VA_OPT__(constexpr Parametro kP##nome[] = {TAVRO_ICARGAS_MAP(TAVRO_ICARGAS_PARAM, __VA_ARGS__)};)
TAVRO_ICARGAS_OPERACOES(TAVRO_ICARGAS_PARAMETROS)

#define TAVRO_ICARGAS_LINHA(no, nome, resultado, ...) \
    Operacao{u"" #nome, std::span<const Parametro>(__VA_OPT__(kP##nome)), Parametro{nullptr, u"" #resultado, nsWebServiceVUR}},
constexpr Operacao kOperacoes[] = {TAVRO_ICARGAS_OPERACOES(TAVRO_ICARGAS_LINHA)};

#define TAVRO_ICARGAS_NUMERO(no, ...) no,
constexpr int kNumeros[] = {TAVRO_ICARGAS_OPERACOES(TAVRO_ICARGAS_NUMERO)};

// Row i must carry number i + 1, so a skipped, repeated or moved number stops the build.
constexpr bool emOrdem()
{
    for (size_t i = 0; i < std::size(kNumeros); ++i)
        if (kNumeros[i] != int(i) + 1)
            return false;
    return true;
}
// The count is fixed here, so adding or removing a row means changing 101 as well.
static_assert(std::size(kOperacoes) == 101 && emOrdem(), "ICargas: the operations numbered 1 to 101 in order");

}  // namespace

std::span<const Operacao> OperacoesCargas()
{
    return kOperacoes;
}

}  // namespace tavro::services::freight
