// The state registration check of the general unit (its own file: it brings in the check rules).

#include "frame/u_tavro.h"

#include "platform/inscricao/inscricao_estadual.h"

int ValidaInscricaoEstadual(const QString& inscricao, const QString& uf)
{
    if (inscricao == QLatin1String("ISENTO"))
        return 0;
    QString semPontos = inscricao;
    semPontos.remove(QLatin1Char('.'));
    return ConsisteInscricaoEstadual(semPontos, uf);
}
