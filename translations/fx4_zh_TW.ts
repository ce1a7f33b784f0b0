<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="30027">
        <source>Preset</source>
        <translation>預設</translation>
    </message>
    <message id="30320">
        <source>Mic</source>
        <translation>話筒</translation>
    </message>
    <message id="30321">
        <source>Music</source>
        <translation>音樂</translation>
    </message>
    <message id="30325">
        <source>Effect</source>
        <translation>效果</translation>
    </message>
    <message id="30326">
        <source>Echo</source>
        <translation>回聲</translation>
    </message>
    <message id="30327">
        <source>Reverb</source>
        <translation>混響</translation>
    </message>
    <message id="30960">
        <source>Exciter</source>
        <translation>激勵器</translation>
    </message>
    <message id="30961">
        <source>BBE</source>
        <translation>BBE</translation>
    </message>
    <message id="30322">
        <source>L/R</source>
        <translation>主聲道</translation>
    </message>
    <message id="30323">
        <source>Center</source>
        <translation>中置</translation>
    </message>
    <message id="30324">
        <source>Woofer</source>
        <translation>超低音</translation>
    </message>
    <message id="30328">
        <source>Mic and music</source>
        <translation>話筒和音樂</translation>
    </message>
    <message id="30330">
        <source>level</source>
        <translation>音量</translation>
    </message>
    <message id="30331">
        <source>limit</source>
        <translation>限制器</translation>
    </message>
    <message id="30332">
        <source>delay</source>
        <translation>延時</translation>
    </message>
    <message id="30333">
        <source>left delay</source>
        <translation>左延時</translation>
    </message>
    <message id="30334">
        <source>right delay</source>
        <translation>右延時</translation>
    </message>
    <message id="30335">
        <source>balance</source>
        <translation>平衡</translation>
    </message>
    <message id="30336">
        <source>music level</source>
        <translation>音樂音量</translation>
    </message>
    <message id="30337">
        <source>mic level</source>
        <translation>麥克風音量</translation>
    </message>
    <message id="30338">
        <source>DVD level</source>
        <translation>DVD音量</translation>
    </message>
    <message id="30339">
        <source>BGM level</source>
        <translation>BGM音量</translation>
    </message>
    <message id="30340">
        <source>AGC</source>
        <translation>自動增益</translation>
    </message>
    <message id="30341">
        <source>mute</source>
        <translation>靜音</translation>
    </message>
    <message id="30342">
        <source>phase invert</source>
        <translation>反相</translation>
    </message>
    <message id="30343">
        <source>gate</source>
        <translation>噪聲門</translation>
    </message>
    <message id="30344">
        <source>effect</source>
        <translation>效果</translation>
    </message>
    <message id="30345">
        <source>input select</source>
        <translation>輸入選擇</translation>
    </message>
    <message id="30346">
        <source>feedback suppression</source>
        <oldsource>FBT</oldsource>
        <translation>反饋抑制</translation>
    </message>
    <message id="30349">
        <source>left repeat</source>
        <translation>左重複</translation>
    </message>
    <message id="30350">
        <source>right repeat</source>
        <translation>右重複</translation>
    </message>
    <message id="30351">
        <source>double</source>
        <translation>雙重</translation>
    </message>
    <message id="30354">
        <source>pre-delay</source>
        <translation>預延時</translation>
    </message>
    <message id="30355">
        <source>time</source>
        <translation>時間</translation>
    </message>
    <message id="30356">
        <source>exciter</source>
        <translation>激勵</translation>
    </message>
    <message id="30357">
        <source>high cut</source>
        <translation>高切</translation>
    </message>
    <message id="30358">
        <source>low cut</source>
        <translation>低切</translation>
    </message>
    <message id="30360">
        <source>EQ band %1 frequency</source>
        <translation>均衡 第%1段 頻率</translation>
    </message>
    <message id="30361">
        <source>EQ band %1 Q</source>
        <translation>均衡 第%1段 Q值</translation>
    </message>
    <message id="30362">
        <source>EQ band %1 gain</source>
        <translation>均衡 第%1段 增益</translation>
    </message>
    <message id="30363">
        <source>EQ band %1 type</source>
        <translation>均衡 第%1段 類型</translation>
    </message>
    <message id="30365">
        <source>high-pass frequency</source>
        <translation>高通 頻率</translation>
    </message>
    <message id="30366">
        <source>high-pass type</source>
        <translation>高通 類型</translation>
    </message>
    <message id="30367">
        <source>low-pass frequency</source>
        <translation>低通 頻率</translation>
    </message>
    <message id="30368">
        <source>low-pass type</source>
        <translation>低通 類型</translation>
    </message>
    <message id="30410">
        <source>name</source>
        <translation>名稱</translation>
    </message>
    <message id="30411">
        <source>mode</source>
        <translation>模式</translation>
    </message>
    <message id="30412">
        <source>low band frequency</source>
        <translation>低頻頻率</translation>
    </message>
    <message id="30413">
        <source>low band gain</source>
        <translation>低頻增益</translation>
    </message>
    <message id="30414">
        <source>high band frequency</source>
        <translation>高頻頻率</translation>
    </message>
    <message id="30415">
        <source>high band gain</source>
        <translation>高頻增益</translation>
    </message>
    <message id="30416">
        <source>switch</source>
        <translation>開關</translation>
    </message>
    <message id="30417">
        <source>peak frequency</source>
        <translation>峰值頻率</translation>
    </message>
    <message id="30418">
        <source>peak gain</source>
        <translation>峰值增益</translation>
    </message>
    <message id="30419">
        <source>peak width</source>
        <translation>峰值帶寬</translation>
    </message>
    <message id="30420">
        <source>shelf frequency</source>
        <translation>高架頻率</translation>
    </message>
    <message id="30421">
        <source>shelf gain</source>
        <translation>高架增益</translation>
    </message>
    <message id="30422">
        <source>shelf width</source>
        <translation>高架帶寬</translation>
    </message>
    <message id="30423">
        <source>spare mute bits</source>
        <translation>備用靜音位</translation>
    </message>
    <message id="30380">
        <source>BYPASS</source>
        <translation>旁通</translation>
    </message>
    <message id="30381">
        <source>Butterworth -6dB</source>
        <translation>巴特沃斯 -6dB</translation>
    </message>
    <message id="30382">
        <source>Bessel -6dB</source>
        <translation>貝塞爾 -6dB</translation>
    </message>
    <message id="30383">
        <source>Butterworth -12dB</source>
        <translation>巴特沃斯 -12dB</translation>
    </message>
    <message id="30384">
        <source>Bessel -12dB</source>
        <translation>貝塞爾 -12dB</translation>
    </message>
    <message id="30385">
        <source>Link/Riley -12dB</source>
        <translation>林奎茨-瑞利 -12dB</translation>
    </message>
    <message id="30386">
        <source>Butterworth -18dB</source>
        <translation>巴特沃斯 -18dB</translation>
    </message>
    <message id="30387">
        <source>Bessel -18dB</source>
        <translation>貝塞爾 -18dB</translation>
    </message>
    <message id="30388">
        <source>Butterworth -24dB</source>
        <translation>巴特沃斯 -24dB</translation>
    </message>
    <message id="30389">
        <source>Bessel -24dB</source>
        <translation>貝塞爾 -24dB</translation>
    </message>
    <message id="30390">
        <source>Link/Riley -24dB</source>
        <translation>林奎茨-瑞利 -24dB</translation>
    </message>
    <message id="30391">
        <source>Peak</source>
        <translation>峰值</translation>
    </message>
    <message id="30392">
        <source>Low Shelf</source>
        <translation>低架</translation>
    </message>
    <message id="30393">
        <source>High Shelf</source>
        <translation>高架</translation>
    </message>
    <message id="30394">
        <source>Low Cut</source>
        <translation>低切</translation>
    </message>
    <message id="30395">
        <source>High Cut</source>
        <translation>高切</translation>
    </message>
    <message id="30438">
        <source>out of range</source>
        <translation>超出範圍</translation>
    </message>
    <message id="30430">
        <source>on</source>
        <translation>開</translation>
    </message>
    <message id="30431">
        <source>off</source>
        <translation>關</translation>
    </message>
    <message id="30432">
        <source>inverted</source>
        <translation>反相</translation>
    </message>
    <message id="30433">
        <source>normal</source>
        <translation>正常</translation>
    </message>
    <message id="30434">
        <source>muted</source>
        <translation>靜音</translation>
    </message>
    <message id="30435">
        <source>unmuted</source>
        <translation>未靜音</translation>
    </message>
    <message id="30404">
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message id="30405">
        <source>Level %1</source>
        <translation>%1級</translation>
    </message>
    <message id="30406">
        <source>AUTO</source>
        <translation>自動</translation>
    </message>
    <message id="30254">
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message id="30255">
        <source>BGM</source>
        <translation>BGM</translation>
    </message>
    <message id="30437">
        <source>stereo</source>
        <translation>立體聲</translation>
    </message>
    <message id="30436">
        <source>mono</source>
        <translation>單聲道</translation>
    </message>
    <message id="30376">
        <source>%1 %2</source>
        <translation>%1%2</translation>
    </message>
    <message id="30375">
        <source>%1 (%2 to %3)</source>
        <translation>%1（%2 至 %3）</translation>
    </message>
    <message id="30440">
        <source>No change</source>
        <translation>沒有變化</translation>
    </message>
    <message id="30441">
        <source>%1 EQ band %2</source>
        <translation>%1 均衡 第%2段</translation>
    </message>
    <message id="30442">
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message id="30445">
        <source>, </source>
        <translation>、</translation>
    </message>
    <message id="30443">
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message id="30444">
        <source>%1: %2 parameters</source>
        <translation>%1：%2 個參數</translation>
    </message>
    <message id="30446">
        <source>%1 parameters</source>
        <translation>%1 個參數</translation>
    </message>
    <message id="30329">
        <source>Aux</source>
        <translation>輔助</translation>
    </message>
    <message id="30352">
        <source>mono</source>
        <translation>單聲道</translation>
    </message>
    <message id="30353">
        <source>stereo</source>
        <translation>立體聲</translation>
    </message>
    <message id="30370">
        <source>value</source>
        <translation>數值</translation>
    </message>
    <message id="30371">
        <source>%1 (%2 to %3); type a value in the box below and press Enter</source>
        <translation>%1（%2 至 %3）；可在下面的方框輸入數值後按回車</translation>
    </message>
    <message id="30372">
        <source>On</source>
        <translation>開</translation>
    </message>
    <message id="30373">
        <source>Off</source>
        <translation>關</translation>
    </message>
    <message id="30449">
        <source>Open %1</source>
        <translation>打開 %1</translation>
    </message>
    <message id="30447">
        <source>%1 from %2</source>
        <translation>%1（取自 %2）</translation>
    </message>
    <message id="30448">
        <source>%1 parameters from %2</source>
        <translation>%1 個參數（取自 %2）</translation>
    </message>
</context>
</TS>
