// The client's limits from the settings: each in its own field, a time-out up to the largest int.

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/soap/http_client.h"

#include <gtest/gtest.h>

namespace {

using tavro::soap::HttpOptions;

TEST(HttpOptions, TheSettingsFillTheirFieldsAndAValueOutOfRangeIsRefused)
{
    // The order counts: entries 0 to 2 are the time-outs, which the last loop pushes past an int,
    // and 3 and 4 are the limits.
    const char* const nomes[] = {"TAVRO_SOAP_CONNECT_TIMEOUT", "TAVRO_SOAP_RECEIVE_TIMEOUT", "TAVRO_SOAP_CALL_TIMEOUT",
                                 "TAVRO_SOAP_REPLY_LIMIT", "TAVRO_SOAP_OBJECT_LIMIT"};
    const HttpOptions padrao = HttpOptions::FromSettings();
    EXPECT_EQ(padrao.connectTimeoutMs, 30000);
    EXPECT_EQ(padrao.receiveTimeoutMs, 60000);
    EXPECT_EQ(padrao.callTimeoutMs, 120000);
    EXPECT_EQ(padrao.replyLimit, 16 * 1024 * 1024);
    EXPECT_EQ(padrao.objectLimit, 200000);

    qputenv(nomes[0], "2147483647");
    qputenv(nomes[1], "1");
    qputenv(nomes[2], "2500");
    // 2^32, which a 32-bit field would cut to 0, so this value shows that the reply limit is held
    // in a wider type.
    qputenv(nomes[3], "4294967296");
    qputenv(nomes[4], "7");
    tavro::forgetSettingsForTests();
    const HttpOptions o = HttpOptions::FromSettings();
    EXPECT_EQ(o.connectTimeoutMs, 2147483647);
    EXPECT_EQ(o.receiveTimeoutMs, 1);
    EXPECT_EQ(o.callTimeoutMs, 2500);
    EXPECT_EQ(o.replyLimit, 4294967296LL);
    EXPECT_EQ(o.objectLimit, 7);
    for (const char* nome : nomes)
        qunsetenv(nome);
    // Forgotten again once the variables are gone, so that no later test in the process reads
    // these values.
    tavro::forgetSettingsForTests();

    // Past an int a time-out would wrap negative and so never end.
    for (const char* nome : {nomes[0], nomes[1], nomes[2]}) {
        // 2^31, one past the 2147483647 that was accepted above.
        qputenv(nome, "2147483648");
        tavro::forgetSettingsForTests();
        EXPECT_THROW(HttpOptions::FromSettings(), Exception) << nome;
        qunsetenv(nome);
        tavro::forgetSettingsForTests();
    }
}

}  // namespace
